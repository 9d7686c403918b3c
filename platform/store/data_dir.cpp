#include "platform/store/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::optional<std::string> NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return std::nullopt;
    return std::string(v);
}

std::filesystem::path HomeDir() {
    if (auto home = NonEmptyEnv("HOME")) return *home;
    // A session started without HOME (some service managers do that) still has a home in the user database.
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr && *pw->pw_dir != '\0')
        return pw->pw_dir;
    return std::filesystem::current_path();
}

std::filesystem::path Choose(const std::optional<std::string>& commandLineDir) {
    if (commandLineDir && !commandLineDir->empty()) return *commandLineDir;
    if (auto dir = NonEmptyEnv("PUZZLES_DATA_DIR")) return *dir;
    // A relative XDG_DATA_HOME is invalid by the base-directory convention and is ignored.
    if (auto xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "puzzles";
    return HomeDir() / ".local" / "share" / "puzzles";
}

}  // namespace

std::filesystem::path DataDir::Resolve(const std::optional<std::string>& commandLineDir) {
    std::filesystem::path dir = Choose(commandLineDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

}  // namespace engine
