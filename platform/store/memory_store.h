#pragma once
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/store/store.h"

namespace engine {

// A store that lives only as long as the object: for tests and for runs that must not touch the disk.
class MemoryStore : public Store {
public:
    int GetInt(const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;

private:
    std::unordered_map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace engine
