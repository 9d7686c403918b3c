#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The player's progress: integers and texts under text keys, always read with an explicit default.
// A key holds one value of one kind. Writing a value of the other kind replaces it; reading a key
// as the kind it does not hold gives the default. Integers are 32-bit signed.
class Store {
public:
    virtual ~Store() = default;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // The files that hold the progress (none for a store kept in memory): nothing else may write them.
    virtual std::vector<std::filesystem::path> Files() const { return {}; }
    // A write that could not be saved: `message` is one line naming the file, the key and the problem,
    // `reason` says why in a few words for the player.
    struct SaveFailure {
        std::string message;
        std::string reason;
    };
    // The first write that could not be saved, once (later ones are only logged); nullopt when there
    // was none. A value that could not be saved stays readable, and every later write saves it again
    // along with its own.
    virtual std::optional<SaveFailure> TakeSaveFailure() { return std::nullopt; }
};

}  // namespace engine
