#pragma once
#include <string>

namespace engine {

// The running engine's key-value store, for game code: read with an explicit default, every write
// kept before the call returns. Without an engine or a store, reads give the default and writes
// are dropped with an error line.
class Storage {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
};

}  // namespace engine
