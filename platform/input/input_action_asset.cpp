#include "platform/input/input_action_asset.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/input/input_system.h"
#include "platform/input/key.h"

namespace engine {
namespace {
using nlohmann::json;

int LineOf(std::string_view text, std::size_t byte) {
    int line = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct Reader {
    const std::string& source;
    [[noreturn]] void Fail(const std::string& what) const { throw std::runtime_error(source + ": " + what); }
    std::string Text(const json& j, const char* key, const std::string& where, bool required = true) const {
        if (!j.contains(key)) {
            if (required) Fail(where + " lacks \"" + key + "\"");
            return "";
        }
        if (!j[key].is_string()) Fail(where + ": \"" + key + "\" must be a text");
        return j[key].get<std::string>();
    }
    bool Flag(const json& j, const char* key, const std::string& where) const {
        if (!j.contains(key)) return false;
        if (!j[key].is_boolean()) Fail(where + ": \"" + key + "\" must be true or false");
        return j[key].get<bool>();
    }
    const json& Array(const json& j, const char* key, const std::string& where) const {
        if (!j.contains(key) || !j[key].is_array()) Fail(where + " lacks the list \"" + key + "\"");
        return j[key];
    }
};

// Resolves a control path to a control; false for one this program does not know.
bool Resolve(const std::string& path, InputControl& control, int& key) {
    key = 0;
    const std::string p = Lower(path);
    if (p == "<touchscreen>/primarytouch/press") return control = InputControl::TouchPress, true;
    if (p == "<touchscreen>/primarytouch/position") return control = InputControl::TouchPosition, true;
    if (p == "<pointer>/press") return control = InputControl::PointerPress, true;
    if (p == "<pointer>/position") return control = InputControl::PointerPosition, true;
    const std::string prefix = "<keyboard>/";
    if (p.rfind(prefix, 0) == 0) {
        std::string name = p.substr(prefix.size());
        for (int k = 0; k < static_cast<int>(Key::Count); ++k)
            if (Lower(KeyName(static_cast<Key>(k))) == name) {
                control = InputControl::Key;
                key = k;
                return true;
            }
    }
    return false;
}
}  // namespace

InputActionAsset::~InputActionAsset() {
    if (input_) input_->Unregister(this);
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, const std::string& sourceName, InputSystem* input) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(sourceName + ":" + std::to_string(LineOf(text, e.byte)) + ": not valid JSON");
    }
    Reader r{sourceName};
    if (!j.is_object()) r.Fail("the description must be a JSON object");
    std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
    asset->source_ = sourceName;
    asset->name_ = r.Text(j, "name", "the description");

    for (const json& jm : r.Array(j, "maps", "the description")) {
        std::string mapName = r.Text(jm, "name", "an action map");
        std::string where = "map \"" + mapName + "\"";
        auto map = std::make_unique<InputActionMap>(*asset, mapName, r.Text(jm, "id", where, false));
        for (const json& ja : r.Array(jm, "actions", where)) {
            std::string actionName = r.Text(ja, "name", "an action of " + where);
            std::string aw = "action \"" + actionName + "\" of " + where;
            std::string type = r.Text(ja, "type", aw);
            if (type != "Value" && type != "Button" && type != "PassThrough") r.Fail(aw + ": unknown action type \"" + type + "\"");
            auto a = std::make_unique<InputAction>(*map, actionName, r.Text(ja, "id", aw, false), type,
                                                   r.Text(ja, "expectedControlType", aw, false), r.Text(ja, "processors", aw, false),
                                                   r.Text(ja, "interactions", aw, false));
            a->SetSystem(input);
            map->AddAction(std::move(a));
        }
        for (const json& jb : r.Array(jm, "bindings", where)) {
            InputBinding b;
            std::string bw = "a binding of " + where;
            b.path = r.Text(jb, "path", bw);
            b.action = r.Text(jb, "action", bw);
            b.name = r.Text(jb, "name", bw, false);
            b.id = r.Text(jb, "id", bw, false);
            b.interactions = r.Text(jb, "interactions", bw, false);
            b.processors = r.Text(jb, "processors", bw, false);
            b.groups = r.Text(jb, "groups", bw, false);
            b.isComposite = r.Flag(jb, "isComposite", bw);
            b.isPartOfComposite = r.Flag(jb, "isPartOfComposite", bw);
            if (!map->FindAction(b.action)) r.Fail(bw + " names the action \"" + b.action + "\", which the map lacks");
            InputControl c;
            int key;
            if (!Resolve(b.path, c, key)) r.Fail(bw + ": unknown control path \"" + b.path + "\"");
            map->mutableBindings().push_back(b);
        }
        // Controls point at the bindings, so they are resolved once the list no longer grows.
        for (const InputBinding& b : map->bindings()) {
            InputControl c;
            int key;
            Resolve(b.path, c, key);
            map->FindAction(b.action)->AddControl({c, key, &b});
        }
        asset->maps_.push_back(std::move(map));
    }
    if (j.contains("controlSchemes")) {
        for (const json& js : r.Array(j, "controlSchemes", "the description")) {
            InputControlScheme s;
            s.name = r.Text(js, "name", "a control scheme");
            std::string sw = "control scheme \"" + s.name + "\"";
            s.bindingGroup = r.Text(js, "bindingGroup", sw, false);
            for (const json& jd : r.Array(js, "devices", sw))
                s.devices.push_back({r.Text(jd, "devicePath", "a device of " + sw), r.Flag(jd, "isOptional", sw), r.Flag(jd, "isOR", sw)});
            asset->schemes_.push_back(std::move(s));
        }
    }
    asset->input_ = input;
    if (input) input->Register(asset.get());
    return asset;
}

int InputActionAsset::FindControlSchemeIndex(const std::string& name) const {
    for (std::size_t i = 0; i < schemes_.size(); ++i)
        if (Lower(schemes_[i].name) == Lower(name)) return static_cast<int>(i);
    return -1;
}

InputActionMap* InputActionAsset::FindActionMap(const std::string& name, bool throwIfNotFound) const {
    for (auto& m : maps_)
        if (Lower(m->name()) == Lower(name)) return m.get();
    if (throwIfNotFound) throw std::runtime_error("input description \"" + name_ + "\": no action map \"" + name + "\"");
    return nullptr;
}

InputAction* InputActionAsset::FindAction(const std::string& nameOrPath, bool throwIfNotFound) const {
    auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        InputActionMap* m = FindActionMap(nameOrPath.substr(0, slash), throwIfNotFound);
        return m ? m->FindAction(nameOrPath.substr(slash + 1), throwIfNotFound) : nullptr;
    }
    for (auto& m : maps_)
        if (InputAction* a = m->FindAction(nameOrPath)) return a;
    if (throwIfNotFound) throw std::runtime_error("input description \"" + name_ + "\": no action \"" + nameOrPath + "\"");
    return nullptr;
}

bool InputActionAsset::Contains(const InputAction* action) const {
    auto all = AllActions();
    return std::find(all.begin(), all.end(), action) != all.end();
}

std::vector<InputAction*> InputActionAsset::AllActions() const {
    std::vector<InputAction*> out;
    for (auto& m : maps_)
        for (auto& a : m->actions()) out.push_back(a.get());
    return out;
}

void InputActionAsset::Enable() {
    for (auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    for (auto& m : maps_) m->Disable();
}

bool InputActionAsset::enabled() const {
    return !maps_.empty() && std::all_of(maps_.begin(), maps_.end(), [](auto& m) { return m->enabled(); });
}

bool InputActionAsset::BindingActive(const InputBinding& b) const {
    if (!bindingMask_) return true;
    std::string groups = ";" + b.groups + ";";
    return groups.find(";" + *bindingMask_ + ";") != std::string::npos;
}

}  // namespace engine
