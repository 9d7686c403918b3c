#pragma once
#include <filesystem>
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
};

}  // namespace engine
