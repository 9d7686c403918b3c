/*
 * Turns a JSON description into action maps, actions, bindings and control schemes, and ties the
 * result to an input system. FromJson parses the text, walks it through Reader and throws
 * std::runtime_error at the first problem, so a caller gets a complete asset or none. Within a map
 * the actions come first, then the bindings that name them, then the controls, which keep pointers
 * into the finished binding list. Attaching comes last: AttachTo registers the asset and hands the
 * system to its actions, and the destructor or ForgetSystem ends that tie. The lookups and the
 * binding mask work on the finished maps.
 */
#include "platform/input/input_action_asset.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/json_line_index.h"
#include "platform/input/input_system.h"
#include "platform/input/key.h"
#include "platform/text/quoted_text.h"

namespace engine {
namespace {
using nlohmann::json;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
    // char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Reads members with their JSON pointers, so each complaint names the line it is about.
struct Reader {
    const std::string& source;
    const JsonLineIndex& lines;

    // Must not return: the checks below go straight on to use the value they have just tested.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& what) const {
        throw std::runtime_error(source + ":" + std::to_string(lines.LineOf(pointer)) + ": " + what);
    }
    const json& Object(const json& j, const std::string& at, const std::string& what) const {
        if (!j.is_object()) Fail(at, what + " must be a JSON object");
        return j;
    }
    // `at` points to the enclosing object. A missing member is reported on that object's line, a
    // member of the wrong type on its own line. An optional member that is absent reads as "", the
    // same as one written empty, but a JSON null is refused. The contains test has to come first,
    // because operator[] on a const json is undefined for a missing key.
    std::string Text(const json& j, const std::string& at, const char* key, const std::string& where, bool required = true) const {
        if (!j.contains(key)) {
            if (required) Fail(at, where + " lacks \"" + key + "\"");
            return "";
        }
        if (!j[key].is_string()) Fail(JsonLineIndex::Child(at, key), where + ": \"" + key + "\" must be a text");
        return j[key].get<std::string>();
    }
    bool Flag(const json& j, const std::string& at, const char* key, const std::string& where) const {
        if (!j.contains(key)) return false;
        if (!j[key].is_boolean()) Fail(JsonLineIndex::Child(at, key), where + ": \"" + key + "\" must be true or false");
        return j[key].get<bool>();
    }
    // Returns a reference into `j`, so the parsed document must outlive its use.
    const json& Array(const json& j, const std::string& at, const char* key, const std::string& where) const {
        if (!j.contains(key)) Fail(at, where + " lacks the list \"" + key + "\"");
        if (!j[key].is_array()) Fail(JsonLineIndex::Child(at, key), where + ": \"" + key + "\" must be a list");
        return j[key];
    }
};

// Resolves a control path (ignoring case) to a control; false for one this program does not know.
bool Resolve(const std::string& path, InputControl& control, Key& key) {
    // Gives `key` a defined value on every path; it carries meaning only when `control` comes back
    // as InputControl::Key.
    key = Key::Escape;
    const std::string p = Lower(path);
    if (p == "<touchscreen>/primarytouch/press") return control = InputControl::TouchPress, true;
    if (p == "<touchscreen>/primarytouch/position") return control = InputControl::TouchPosition, true;
    if (p == "<pointer>/press") return control = InputControl::PointerPress, true;
    if (p == "<pointer>/position") return control = InputControl::PointerPosition, true;
    const std::string prefix = "<keyboard>/";
    // rfind from position 0 can match only at the start, so this is a "starts with" test.
    if (p.rfind(prefix, 0) != 0) return false;
    const std::string name = p.substr(prefix.size());
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        if (Lower(KeyName(static_cast<Key>(k))) != name) continue;
        control = InputControl::Key;
        key = static_cast<Key>(k);
        return true;
    }
    return false;
}

// nlohmann's message reads "[json.exception...] parse error at line L, column C: <problem>".
std::string ParseProblem(const std::string& what) {
    auto column = what.find("column ");
    auto colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}
}  // namespace

InputActionAsset::~InputActionAsset() {
    if (input_) input_->Unregister(this);
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, const std::string& sourceName,
                                                             InputSystem* input) {
    if (std::string problem = JsonLineIndex::CheckLimits(text, sourceName); !problem.empty()) throw std::runtime_error(problem);
    json j;
    try {
        // parse_error derives from json::exception, so its handler has to stand first or the
        // general one would take syntax errors too.
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        // `byte` counts the characters read, the offending one included.
        const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
        throw std::runtime_error(sourceName + ":" + std::to_string(JsonLineIndex::LineAtOffset(text, at)) +
                                 ": not valid JSON: " + ParseProblem(e.what()));
    } catch (const json::exception& e) {
        // A number too large for the parser.
        throw std::runtime_error(sourceName + ":" + std::to_string(JsonLineIndex::LineOfOverflow(text, e.what())) +
                                 ": not valid JSON: a number out of range");
    }
    const JsonLineIndex lines(text);
    // Holds references to `sourceName` and `lines`, so both must live as long as the reader.
    const Reader r{sourceName, lines};
    r.Object(j, "", "the description");
    std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
    asset->source_ = sourceName;
    asset->name_ = r.Text(j, "", "name", "the description");

    const json& maps = r.Array(j, "", "maps", "the description");
    for (std::size_t mi = 0; mi < maps.size(); ++mi) {
        const std::string mp = JsonLineIndex::Child(JsonLineIndex::Child("", "maps"), mi);
        const json& jm = r.Object(maps[mi], mp, "an action map");
        const std::string mapName = r.Text(jm, mp, "name", "an action map");
        const std::string where = "map " + QuotedText::Name(mapName);
        // FindActionMap ignores case, so "Menu" and "menu" clash here. A second such map could
        // never be found by name, as the lookup stops at the first.
        if (asset->FindActionMap(mapName)) r.Fail(mp, "a second " + where);
        auto map = std::make_unique<InputActionMap>(*asset, mapName, r.Text(jm, mp, "id", where, false));

        const json& actions = r.Array(jm, mp, "actions", where);
        for (std::size_t ai = 0; ai < actions.size(); ++ai) {
            const std::string ap = JsonLineIndex::Child(JsonLineIndex::Child(mp, "actions"), ai);
            const json& ja = r.Object(actions[ai], ap, "an action of " + where);
            const std::string actionName = r.Text(ja, ap, "name", "an action of " + where);
            const std::string aw = "action " + QuotedText::Name(actionName) + " of " + where;
            if (map->FindAction(actionName)) r.Fail(ap, "a second " + aw);
            const std::string type = r.Text(ja, ap, "type", aw);
            // Unlike control paths, the type is compared with its exact case: "button" is refused.
            if (type != "Value" && type != "Button" && type != "PassThrough")
                r.Fail(JsonLineIndex::Child(ap, "type"), aw + ": unknown action type " + QuotedText::Name(type));
            auto a = std::make_unique<InputAction>(*map, actionName, r.Text(ja, ap, "id", aw, false), type,
                                                   r.Text(ja, ap, "expectedControlType", aw, false),
                                                   r.Text(ja, ap, "processors", aw, false), r.Text(ja, ap, "interactions", aw, false));
            map->AddAction(std::move(a));
        }

        const json& bindings = r.Array(jm, mp, "bindings", where);
        for (std::size_t bi = 0; bi < bindings.size(); ++bi) {
            const std::string bp = JsonLineIndex::Child(JsonLineIndex::Child(mp, "bindings"), bi);
            // Messages count bindings from 1, while the JSON pointer above counts from 0.
            const std::string bw = "binding " + std::to_string(bi + 1) + " of " + where;
            const json& jb = r.Object(bindings[bi], bp, bw);
            InputBinding b;
            b.path = r.Text(jb, bp, "path", bw);
            b.action = r.Text(jb, bp, "action", bw);
            b.name = r.Text(jb, bp, "name", bw, false);
            b.id = r.Text(jb, bp, "id", bw, false);
            b.interactions = r.Text(jb, bp, "interactions", bw, false);
            b.processors = r.Text(jb, bp, "processors", bw, false);
            b.groups = r.Text(jb, bp, "groups", bw, false);
            b.isComposite = r.Flag(jb, bp, "isComposite", bw);
            b.isPartOfComposite = r.Flag(jb, bp, "isPartOfComposite", bw);
            // Checked for each binding, so the second pass can use the result of FindAction
            // without a null test.
            if (!map->FindAction(b.action))
                r.Fail(JsonLineIndex::Child(bp, "action"), bw + " names the action " + QuotedText::Name(b.action) + ", which the map lacks");
            InputControl c;
            Key key;
            // Only the verdict is used here; the control is resolved again below. Bindings flagged
            // isComposite get no exemption: their path must be a known control as well.
            if (!Resolve(b.path, c, key)) r.Fail(JsonLineIndex::Child(bp, "path"), bw + ": unknown control path " + QuotedText::Name(b.path));
            map->mutableBindings().push_back(b);
        }
        // Controls point at the bindings, so they are resolved once the list no longer grows.
        for (const InputBinding& b : map->bindings()) {
            InputControl c;
            Key key;
            Resolve(b.path, c, key);
            // `&b` points into the map's own binding list. Adding or removing bindings after this
            // would leave the actions with dangling pointers.
            map->FindAction(b.action)->AddControl({c, key, &b});
        }
        // Only the unique_ptr moves; the map stays at its address, so the pointers to its bindings
        // remain valid.
        asset->maps_.push_back(std::move(map));
    }

    // The schemes may be left out altogether, but each one present needs a "devices" list, even an
    // empty one. Repeated scheme names are accepted, and FindControlSchemeIndex then returns the
    // first.
    if (j.contains("controlSchemes")) {
        const json& schemes = r.Array(j, "", "controlSchemes", "the description");
        for (std::size_t si = 0; si < schemes.size(); ++si) {
            const std::string sp = JsonLineIndex::Child(JsonLineIndex::Child("", "controlSchemes"), si);
            const json& js = r.Object(schemes[si], sp, "a control scheme");
            InputControlScheme s;
            s.name = r.Text(js, sp, "name", "a control scheme");
            const std::string sw = "control scheme " + QuotedText::Name(s.name);
            s.bindingGroup = r.Text(js, sp, "bindingGroup", sw, false);
            const json& devices = r.Array(js, sp, "devices", sw);
            for (std::size_t di = 0; di < devices.size(); ++di) {
                const std::string dp = JsonLineIndex::Child(JsonLineIndex::Child(sp, "devices"), di);
                const json& jd = r.Object(devices[di], dp, "a device of " + sw);
                s.devices.push_back({r.Text(jd, dp, "devicePath", "a device of " + sw), r.Flag(jd, dp, "isOptional", sw),
                                     r.Flag(jd, dp, "isOR", sw)});
            }
            asset->schemes_.push_back(std::move(s));
        }
    }
    // Done after all reading, so the system is never handed a half-built asset and every action
    // receives it.
    asset->AttachTo(input);
    return asset;
}

void InputActionAsset::AttachTo(InputSystem* input) {
    // Keeps the asset from being registered twice with the same system.
    if (input_ == input) return;
    if (input_) input_->Unregister(this);
    input_ = input;
    for (InputAction* a : AllActions()) a->SetSystem(input);
    if (input_) input_->Register(this);
}

// Drops the system without calling Unregister, unlike AttachTo(nullptr). The destructor then finds
// null and does not call the system either.
void InputActionAsset::ForgetSystem() {
    input_ = nullptr;
    for (InputAction* a : AllActions()) a->SetSystem(nullptr);
}

int InputActionAsset::FindControlSchemeIndex(const std::string& name) const {
    for (std::size_t i = 0; i < schemes_.size(); ++i)
        if (Lower(schemes_[i].name) == Lower(name)) return static_cast<int>(i);
    return -1;
}

InputActionMap* InputActionAsset::FindActionMap(const std::string& name, bool throwIfNotFound) const {
    for (auto& m : maps_)
        if (Lower(m->name()) == Lower(name)) return m.get();
    if (throwIfNotFound) throw std::runtime_error("input description " + QuotedText::Name(name_) + ": no action map " + QuotedText::Name(name));
    return nullptr;
}

// Splits at the first slash: "menu/click" looks for "click" in the map "menu", and "a/b/c" for
// "b/c" in "a". An action whose own name has a slash is therefore found only with its map in
// front. A bare name goes through the maps in file order and the first match wins.
InputAction* InputActionAsset::FindAction(const std::string& nameOrPath, bool throwIfNotFound) const {
    auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        InputActionMap* m = FindActionMap(nameOrPath.substr(0, slash), throwIfNotFound);
        return m ? m->FindAction(nameOrPath.substr(slash + 1), throwIfNotFound) : nullptr;
    }
    for (auto& m : maps_)
        if (InputAction* a = m->FindAction(nameOrPath)) return a;
    if (throwIfNotFound) throw std::runtime_error("input description " + QuotedText::Name(name_) + ": no action " + QuotedText::Name(nameOrPath));
    return nullptr;
}

// Compares addresses without reading through `action`; null gives false.
bool InputActionAsset::Contains(const InputAction* action) const {
    for (auto& m : maps_)
        for (auto& a : m->actions())
            if (a.get() == action) return true;
    return false;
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
    // all_of is true for an empty range, so the first test makes an asset without maps count as
    // disabled.
    return !maps_.empty() && std::all_of(maps_.begin(), maps_.end(), [](auto& m) { return m->enabled(); });
}

// With no mask, or an empty one, every binding is active. Otherwise one piece of the ';' separated
// groups must equal the whole mask, ignoring case. For "Touch;Keyboard" and the mask "keyboard",
// the piece 0 to 5 fails, then `from` is 6, `to` becomes 14 and "Keyboard" matches. Spaces are not
// trimmed, and a binding without groups is inactive under a mask.
bool InputActionAsset::BindingActive(const InputBinding& b) const {
    if (!bindingMask_ || bindingMask_->empty()) return true;
    std::size_t from = 0;
    while (from <= b.groups.size()) {
        std::size_t to = b.groups.find(';', from);
        if (to == std::string::npos) to = b.groups.size();
        if (Lower(std::string_view(b.groups).substr(from, to - from)) == Lower(*bindingMask_)) return true;
        // After the last piece `to` is the size, so this puts `from` one past it and ends the
        // loop.
        from = to + 1;
    }
    return false;
}

}  // namespace engine
