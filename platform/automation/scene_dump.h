#pragma once
#include <filesystem>
#include <string>

namespace engine {

class Engine;

// The objects of the loaded screen and the survivors as JSON, in tree order:
// {"screen": index, "objects": [{"path", "name", "shown", "rect": [x, y, w, h], "text", "image",
// "components": [...]}]}. `rect` is in reference pixels, origin top left, and is left out when the
// object draws nothing and has no collider; `text` only for a label, `image` only for an image or a
// sprite. Objects the engine made for itself (internal) are left out with what hangs below them.
class SceneDump {
public:
    static std::string Json(const Engine& engine);
    // Writes Json(engine) to `file`, making its folder if needed; false with `error` set when it cannot.
    static bool Write(const Engine& engine, const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
