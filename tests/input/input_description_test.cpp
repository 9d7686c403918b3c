/*
 * Checks how an input description in JSON becomes an InputActionAsset, and what is said when it
 * cannot. The shipped description is read from the source tree and compared field by field, then
 * altered in memory to test failed lookups. Small handwritten texts go through ErrorOf, which
 * turns the exception of FromJson into a string to compare. The last tests go below the asset, to
 * the line index that gives errors their line numbers and to the table of key names that keyboard
 * paths depend on.
 */
#include <gtest/gtest.h>

#include "platform/core/json_line_index.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/input/input_action_asset.h"

namespace {
using engine::InputActionAsset;

// A file that cannot be opened gives an empty string, not an error, which is why the first test
// asserts that the text is not empty before parsing it.
std::string ShippedText() {
    std::ifstream in(std::string(PUZZLES_SOURCE_CONTENT_DIR) + "/input/InputMaster.inputactions");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Changes the first match only. A text without `from` fails the test but comes back unchanged, so
// the caller carries on with the original description.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Only std::runtime_error is turned into text; an exception of another type leaves the function
// and fails the calling test. The marker for success is a fixed string, so callers can compare it
// like an error.
std::string ErrorOf(const std::string& text) {
    try {
        InputActionAsset::FromJson(text, "content/input/Test.inputactions");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(InputDescription, ShippedDescriptionHasExactlyTheTouchMapAndScheme) {
    const std::string text = ShippedText();
    ASSERT_FALSE(text.empty());
    auto asset = InputActionAsset::FromJson(text, "content/input/InputMaster.inputactions");
    EXPECT_EQ(asset->name(), "InputMaster");

    ASSERT_EQ(asset->actionMaps().size(), 1u);
    // With true as the second argument a missing map throws instead of giving null, so the pointer
    // is used below without a check.
    auto* map = asset->FindActionMap("Touch", true);
    EXPECT_EQ(map->id(), "03094ca0-b0a1-4f7c-a041-818a7fb04352");

    struct ActionRow {
        const char *name, *type, *expected, *interactions, *id;
    };
    const ActionRow actions[] = {
        {"PrimaryContact", "PassThrough", "Button", "Press", "1ce804a1-978f-4353-911f-ba5ab1933055"},
        {"PrimaryPosition", "PassThrough", "Vector2", "", "079c27cc-5ef8-4f19-8497-f8b5f71843aa"},
    };
    ASSERT_EQ(map->actions().size(), 2u);
    for (const auto& row : actions) {
        auto* a = map->FindAction(row.name, true);
        EXPECT_EQ(a->type(), row.type) << row.name;
        EXPECT_EQ(a->expectedControlType(), row.expected) << row.name;
        EXPECT_EQ(a->interactions(), row.interactions) << row.name;
        EXPECT_EQ(a->processors(), "") << row.name;
        EXPECT_EQ(a->id(), row.id) << row.name;
        // Compares addresses: the action must refer back to this very map, not to an equal copy.
        EXPECT_EQ(&a->actionMap(), map);
    }

    struct BindingRow {
        const char *path, *action, *id;
    };
    const BindingRow bindings[] = {
        {"<Touchscreen>/primaryTouch/press", "PrimaryContact", "690cdfed-2c7d-4113-8efd-ea916e21d0d2"},
        {"<Touchscreen>/primaryTouch/position", "PrimaryPosition", "18dfab57-bcb0-40ce-9fbc-db29c4b3114c"},
    };
    // Asserted, not just expected, because the loop below indexes both lists and must not run past
    // a shorter one. Bindings are compared by position, so their order in the file matters, while
    // the actions above are found by name.
    ASSERT_EQ(map->bindings().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& b = map->bindings()[i];
        EXPECT_EQ(b.path, bindings[i].path);
        EXPECT_EQ(b.action, bindings[i].action);
        EXPECT_EQ(b.id, bindings[i].id);
        EXPECT_EQ(b.groups, "Touch");
        EXPECT_EQ(b.name, "");
        EXPECT_EQ(b.interactions, "");
        EXPECT_EQ(b.processors, "");
        EXPECT_FALSE(b.isComposite);
        EXPECT_FALSE(b.isPartOfComposite);
    }

    ASSERT_EQ(asset->controlSchemes().size(), 1u);
    EXPECT_EQ(asset->FindControlSchemeIndex("Touch"), 0);
    EXPECT_EQ(asset->FindControlSchemeIndex("Gamepad"), -1);
    const auto& scheme = asset->controlSchemes()[0];
    EXPECT_EQ(scheme.name, "Touch");
    EXPECT_EQ(scheme.bindingGroup, "Touch");
    ASSERT_EQ(scheme.devices.size(), 1u);
    EXPECT_EQ(scheme.devices[0].devicePath, "<Touchscreen>");
    EXPECT_FALSE(scheme.devices[0].isOptional);
    EXPECT_FALSE(scheme.devices[0].isOR);
}

TEST(InputDescription, LookupsAreByNameIgnoringCaseAndNotById) {
    auto asset = InputActionAsset::FromJson(ShippedText(), "content/input/InputMaster.inputactions");
    EXPECT_NE(asset->FindActionMap("touch"), nullptr);
    EXPECT_EQ(asset->FindActionMap("03094ca0-b0a1-4f7c-a041-818a7fb04352"), nullptr);
    // A path of the form MAP/ACTION must reach the same object as the lookup in two steps, so the
    // pointers themselves are compared.
    EXPECT_EQ(asset->FindAction("Touch/primarycontact"), asset->FindActionMap("Touch")->FindAction("PrimaryContact"));
    EXPECT_EQ(asset->FindAction("1ce804a1-978f-4353-911f-ba5ab1933055"), nullptr);
}

TEST(InputDescription, MissingMapOrActionNamesWhatIsMissing) {
    const std::string text = ShippedText();
    // The map is renamed and the scheme keeps its name, since Replace stops after the first match.
    // The description stays valid, and only the lookup fails.
    auto noMap = InputActionAsset::FromJson(Replace(text, "\"name\": \"Touch\",", "\"name\": \"Mouse\","), "x");
    EXPECT_EQ(noMap->FindActionMap("Touch"), nullptr);
    try {
        noMap->FindActionMap("Touch", true);
        // Reached only when nothing was thrown. FAIL records the failure and returns from the
        // test.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "input description \"InputMaster\": no action map \"Touch\"");
    }

    // Renaming the action (and its binding) leaves the map without "PrimaryContact".
    std::string renamed = Replace(text, "\"name\": \"PrimaryContact\"", "\"name\": \"Contact\"");
    // The binding has to follow the action, because FromJson refuses a binding whose action the
    // map lacks and would throw before the lookup under test.
    renamed = Replace(renamed, "\"action\": \"PrimaryContact\"", "\"action\": \"Contact\"");
    auto noAction = InputActionAsset::FromJson(renamed, "x");
    auto* map = noAction->FindActionMap("Touch", true);
    EXPECT_EQ(map->FindAction("PrimaryContact"), nullptr);
    try {
        map->FindAction("PrimaryContact", true);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "input description \"InputMaster\": no action \"PrimaryContact\" in map \"Touch\"");
    }
}

TEST(InputDescription, BrokenDescriptionsNameFileLineAndProblem) {
    const std::string mapHead = "{\n\"name\": \"T\",\n\"maps\": [\n{\n\"name\": \"M\",\n";
    const std::string action = "\"actions\": [\n{\"name\": \"A\",\n\"type\": \"Button\"}\n],\n";
    struct Case {
        const char* label;
        std::string text;
        // A part of the message, not the whole of it, so a case can leave out the wording that
        // follows.
        std::string expect;
    };
    const Case cases[] = {
        {"malformed", "{\n\"name\": \"T\",\n\"maps\": [\n}", "Test.inputactions:4: not valid JSON"},
        {"unterminated", "{\n\"name\": \"T\",\n\"maps\": [", "Test.inputactions:3: not valid JSON"},
        {"no name", "{\n\"maps\": []\n}", "Test.inputactions:1: the description lacks \"name\""},
        {"no maps", "{\n\"name\": \"T\"\n}", "Test.inputactions:1: the description lacks the list \"maps\""},
        {"action without type", mapHead + "\"actions\": [\n{\"name\": \"A\"}\n],\n\"bindings\": []\n}\n]\n}",
         "Test.inputactions:7: action \"A\" of map \"M\" lacks \"type\""},
        {"unknown type", mapHead + "\"actions\": [\n{\"name\": \"A\",\n\"type\": \"Toggle\"}\n],\n\"bindings\": []\n}\n]\n}",
         "Test.inputactions:8: action \"A\" of map \"M\": unknown action type \"Toggle\""},
        {"binding of a missing action",
         mapHead + action + "\"bindings\": [\n{\"path\": \"<Pointer>/press\",\n\"action\": \"B\"}\n]\n}\n]\n}",
         "Test.inputactions:12: binding 1 of map \"M\" names the action \"B\", which the map lacks"},
        {"unknown control path",
         mapHead + action + "\"bindings\": [\n{\"path\": \"<Gamepad>/buttonSouth\",\n\"action\": \"A\"}\n]\n}\n]\n}",
         "Test.inputactions:11: binding 1 of map \"M\": unknown control path \"<Gamepad>/buttonSouth\""},
        {"unknown key", mapHead + action + "\"bindings\": [\n{\"path\": \"<Keyboard>/f12\",\n\"action\": \"A\"}\n]\n}\n]\n}",
         "unknown control path \"<Keyboard>/f12\""},
        {"a number too large", "{\n\"name\": \"T\",\n\"maps\": [1e999]}", "Test.inputactions:3: not valid JSON: a number out of range"},
        {"nested past the limit", "{\n\"name\": \"T\",\n\"maps\": " + std::string(100000, '['), "Test.inputactions:3: nested more than 64 levels deep"},
        {"too long", "{\"name\": \"" + std::string(2 << 20, 'x') + "\"}", "Test.inputactions:1: is 2097164 bytes long"},
        {"after a byte-order mark", "\xEF\xBB\xBF{\n\"name\": \"T\",\n\"maps\": 3\n}", "Test.inputactions:3: the description: \"maps\" must be a list"},
        {"flag of the wrong kind",
         mapHead + action + "\"bindings\": [\n{\"path\": \"<Pointer>/press\",\n\"action\": \"A\",\n\"isComposite\": 0}\n]\n}\n]\n}",
         "Test.inputactions:13: binding 1 of map \"M\": \"isComposite\" must be true or false"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(c.text);
        // The path is checked apart from the expected part because the "unknown key" case gives no
        // file or line of its own.
        EXPECT_NE(error.find("content/input/Test.inputactions:"), std::string::npos) << c.label << ": " << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.label << ": " << error;
    }
}

TEST(InputDescription, TheLineIndexStaysBoundedOnTextsPastTheLimits) {
    // The index is built only from texts within the limits; on deeper ones it must still end, quickly.
    const std::string deep = "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    // Built directly, without the limit check, from a text 200000 lists deep. An index that used a
    // call per level could run out of stack here.
    const engine::JsonLineIndex lines(deep);
    EXPECT_EQ(lines.LineOf("/a/0/0"), 1);
    // CheckLimits returns the problem as text, or an empty string for a text within the limits.
    // The next text passes although it holds 1000 opening brackets, and the escaped quote after
    // them must not end the string early.
    EXPECT_FALSE(engine::JsonLineIndex::CheckLimits(deep, "d.json").empty());
    // Brackets inside texts are not nesting.
    EXPECT_TRUE(engine::JsonLineIndex::CheckLimits("{\"a\": \"" + std::string(1000, '[') + "\\\"\"}", "d.json").empty());
}

TEST(InputDescription, KeyboardPathsAcceptEveryKeyName) {
    // Walks the enum by number, so it relies on the keys running from 0 up to Count without gaps.
    // A key added before Count is covered without a change here.
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
        const std::string name = engine::KeyName(static_cast<engine::Key>(k));
        // The name must lead back to the same key before it is tried in a path. The assertion ends
        // the test at the first key that fails.
        ASSERT_EQ(engine::KeyFromName(name), static_cast<engine::Key>(k)) << name;
        const std::string text = "{\"name\":\"T\",\"maps\":[{\"name\":\"M\",\"actions\":[{\"name\":\"A\",\"type\":\"Button\"}],"
                                 "\"bindings\":[{\"path\":\"<Keyboard>/" + name + "\",\"action\":\"A\"}]}]}";
        EXPECT_EQ(ErrorOf(text), "(no error)") << name;
    }
    EXPECT_EQ(engine::KeyName(engine::Key::LeftControl), "LeftControl");
    EXPECT_EQ(engine::KeyName(engine::Key::Digit1), "Digit1");
    EXPECT_EQ(engine::KeyFromName("S"), engine::Key::S);
    // Key names are matched with their exact case, unlike the names of maps and actions. Count
    // ends the enum and is not a key, so its name must not be found either.
    EXPECT_EQ(engine::KeyFromName("escape"), std::nullopt);
    EXPECT_EQ(engine::KeyFromName("Count"), std::nullopt);
}

}  // namespace
