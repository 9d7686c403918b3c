/*
 * Walks the object tree from each root, parents before children, and turns each object that is not
 * internal into a JSON entry. Paths are built on the way down, and the finished list is wrapped
 * with the current screen's index. Write saves the same text through OutputFile.
 */
#include "platform/automation/scene_dump.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/output_file.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/key_focus.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "platform/video/camera.h"

namespace engine {
namespace {

// Hundredths of a pixel are plenty, and keep float noise out of the file.
double Round(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

}  // namespace

// The ordered JSON type keeps keys in the order they are assigned, where nlohmann's default type
// sorts them, so moving an assignment below changes the output.
std::string SceneDump::Json(const Engine& engine) {
    using Json = nlohmann::ordered_json;
    const Camera* camera = engine.FindFirst<Camera>();
    const KeyFocus* focus = engine.Service<KeyFocus>();
    // Stays null without a KeyFocus service or a focused element, and then no entry gets
    // "focused".
    const Object* focused = focus && focus->Focused() ? &focus->Focused()->object() : nullptr;
    Json objects = Json::array();
    // A std::function because the lambda calls itself. A root gets its bare name and a child
    // "Menu/Play"; siblings of the same name share a path.
    std::function<void(const Object&, const std::string&)> walk = [&](const Object& o, const std::string& parentPath) {
        if (o.internal()) return;
        std::string path = parentPath.empty() ? o.name() : parentPath + "/" + o.name();
        Json entry;
        entry["path"] = path;
        entry["name"] = o.name();
        // An inactive object is still listed, and so are its children; this flag tells them apart.
        entry["shown"] = o.activeInHierarchy();
        if (auto r = UiLayout::ScreenRect(o, camera)) {
            entry["rect"] = {Round(r->x), Round(r->y), Round(r->w), Round(r->h)};
            // A button whose touch area is larger than its drawing gives that area too.
            if (UiLayout::CanvasOf(o) && o.GetComponent<Button>()) {
                const Rect t = UiLayout::TouchRect(o);
                if (!(t == *r)) entry["touch"] = {Round(t.x), Round(t.y), Round(t.w), Round(t.h)};
            }
        }
        if (auto* t = o.GetComponent<Text>()) entry["text"] = t->text;
        // An Image takes precedence: an object that also has a SpriteRenderer gives neither that
        // one's sprite nor its region.
        if (auto* img = o.GetComponent<Image>()) entry["image"] = img->sprite;
        else if (auto* sr = o.GetComponent<SpriteRenderer>()) {
            entry["image"] = sr->sprite;
            // A piece of a cut picture names its part: x, y, width, height as fractions of the picture.
            if (!sr->region.Whole()) entry["region"] = {sr->region.x, sr->region.y, sr->region.w, sr->region.h};
        }
        Json names = Json::array();
        for (auto* c : o.GetComponents<Component>()) names.push_back(c->TypeName());
        entry["components"] = std::move(names);
        if (&o == focused) entry["focused"] = true;
        // The entry is moved from here, so fields must be set before this line. Pushing before the
        // loop puts a parent ahead of its children.
        objects.push_back(std::move(entry));
        for (std::size_t i = 0; i < o.ChildCount(); ++i) walk(*o.Child(i), path);
    };
    for (const auto& root : engine.roots()) walk(*root, "");
    Json doc;
    doc["screen"] = engine.currentScreen();
    doc["objects"] = std::move(objects);
    return doc.dump(2) + "\n";
}

bool SceneDump::Write(const Engine& engine, const std::filesystem::path& file, std::string& error) {
    return OutputFile::Write(file, Json(engine), error);
}

}  // namespace engine
