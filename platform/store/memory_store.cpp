/*
 * Keeps integers and strings side by side in one map of variants. A write replaces whatever the
 * key held, of either kind, and reads leave the map unchanged.
 */
#include "platform/store/memory_store.h"

namespace engine {

int MemoryStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Null when the key holds a string, so a value of the other kind gives the default just as a
    // missing key does.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

void MemoryStore::SetInt(const std::string& key, int value) { values_[key] = value; }

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void MemoryStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

bool MemoryStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

}  // namespace engine
