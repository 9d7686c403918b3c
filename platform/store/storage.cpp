/*
 * Forwards static calls to the Store service of the engine that is current at that moment. The
 * pointer is looked up anew on every call and not kept, so no call here relies on a store found
 * earlier.
 */
#include "platform/store/storage.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"

namespace engine {
namespace {
// Null both without an engine and for an engine without a Store service, so callers need one check
// for the two cases.
Store* Current() {
    Engine* e = Engine::Current();
    return e ? e->Service<Store>() : nullptr;
}
void NoStore(const std::string& key) { Log::Error("no key-value store: the write of \"" + key + "\" is lost"); }
}  // namespace

int Storage::GetInt(const std::string& key, int defaultValue) {
    Store* s = Current();
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}
void Storage::SetInt(const std::string& key, int value) {
    if (Store* s = Current())
        s->SetInt(key, value);
    else
        NoStore(key);
}
std::string Storage::GetString(const std::string& key, const std::string& defaultValue) {
    Store* s = Current();
    return s ? s->GetString(key, defaultValue) : defaultValue;
}
void Storage::SetString(const std::string& key, const std::string& value) {
    if (Store* s = Current())
        s->SetString(key, value);
    else
        NoStore(key);
}
bool Storage::HasKey(const std::string& key) {
    Store* s = Current();
    return s && s->HasKey(key);
}

}  // namespace engine
