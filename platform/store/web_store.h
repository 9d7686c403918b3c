#pragma once
#include <string>
#include <map>
#include <optional>

#include "platform/store/store.h"

namespace engine {

// The progress store of the web build: the browser's local storage, each key under the game's own
// prefix ("heistgrid/"), so the games of one site never see each other's keys. Every write is in
// local storage before the call returns. Values carry their kind ("i:" or "s:" before the text).
// A write the browser refuses (storage full or switched off) is said once (the error log, and
// TakeSaveFailure for the player) and kept for the rest of the run, so the game goes on as the player
// expects; every later write stores it again with its own, so it is kept once there is room.
class WebStore : public Store {
public:
    explicit WebStore(std::string prefix);

    int GetInt(const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    std::optional<SaveFailure> TakeSaveFailure() override;

private:
    // The stored text of a key ("i:12", "s:text"); false when there is none.
    bool Read(const std::string& key, std::string& out) const;
    void Write(const std::string& key, const std::string& stored);

    std::string prefix_;
    std::map<std::string, std::string> unsaved_;  // kind-tagged values the browser has not taken yet
    std::optional<SaveFailure> failure_;
    bool reported_ = false;
};

}  // namespace engine
