/*
 * Lets a player work the buttons from a keyboard. KeyDown offers a key to the enabled KeyTakers
 * first, and passes it to Navigate only when none takes it and it is a navigation key. Navigate
 * moves the focus over the list from Pressable, which is rebuilt at each call, so buttons that
 * have since been hidden or covered drop out. Focused checks the stored focus against that list,
 * and both Navigate and AppendRing take the current button from it. Focused gives no button while
 * visible_ is false.
 */
#include "platform/ui/key_focus.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/ui/announcer.h"
#include "platform/ui/key_taker.h"
#include "platform/ui/scene_drawer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_router.h"

namespace engine {
namespace {

// In drawing coordinates with y growing downwards, so a greater y is lower on the screen.
struct Centre {
    float x, y;
};

Centre CentreOf(const Button& b) {
    const Rect r = UiLayout::InterfaceRect(b.object());
    return {r.x + r.w / 2, r.y + r.h / 2};
}

bool IsNavigation(Key key) {
    return key == Key::Tab || key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down ||
           key == Key::Return || key == Key::Space;
}

// The first text label in the button's subtree.
const Text* LabelOf(const Object& o) {
    // Depth first, the object before its children; an empty text does not stop the search.
    if (auto* t = o.GetComponent<Text>(); t && !t->text.empty()) return t;
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (const Text* t = LabelOf(*o.Child(i))) return t;
    return nullptr;
}

}  // namespace

std::vector<Button*> KeyFocus::Pressable(const Engine& engine) {
    std::vector<Button*> out;
    for (const SceneDrawer::Target& t : SceneDrawer::TouchTargets(engine)) {
        auto* b = t.object->GetComponent<Button>();
        if (!b || !b->enabled() || !b->interactable) continue;
        if (t.rect.w <= 0 || t.rect.h <= 0) continue;
        // The centre is tested as a touch there would be, so a button whose centre is covered is
        // left out even when its edges show.
        const Centre c{t.rect.x + t.rect.w / 2, t.rect.y + t.rect.h / 2};
        bool any = false;
        if (UiRouter::ButtonAt(engine, c.x, c.y, any) == b) out.push_back(b);
    }
    // Reading order: rows by centre height (centres within a third of the smaller height share a
    // row), left to right in a row.
    std::stable_sort(out.begin(), out.end(), [](Button* a, Button* b) { return CentreOf(*a).y < CentreOf(*b).y; });
    std::vector<Button*> ordered;
    for (std::size_t i = 0; i < out.size();) {
        const Rect first = UiLayout::InterfaceRect(out[i]->object());
        std::size_t j = i + 1;
        while (j < out.size()) {
            const Rect r = UiLayout::InterfaceRect(out[j]->object());
            // Measured from the row's first button, not the previous one, so small steps cannot
            // chain into one long row. With heights of 90 the tolerance is 30: centres at 100, 125
            // and 150 give one row of the first two and another of the third.
            if (CentreOf(*out[j]).y - CentreOf(*out[i]).y > std::min(first.h, r.h) / 3) break;
            ++j;
        }
        std::vector<Button*> row(out.begin() + static_cast<std::ptrdiff_t>(i), out.begin() + static_cast<std::ptrdiff_t>(j));
        std::stable_sort(row.begin(), row.end(), [](Button* a, Button* b) { return CentreOf(*a).x < CentreOf(*b).x; });
        ordered.insert(ordered.end(), row.begin(), row.end());
        i = j;
    }
    return ordered;
}

bool KeyFocus::Press(const Engine& engine, Button* button) {
    if (!button) return false;
    const auto pressable = Pressable(engine);
    // Looked up at the moment of the press, so a shortcut obeys the same conditions as the focus;
    // a null, disabled or covered button gives false and no click.
    if (std::find(pressable.begin(), pressable.end(), button) == pressable.end()) return false;
    button->Click();
    return true;
}

std::string KeyFocus::NameOf(const Button& button) {
    if (const Text* t = LabelOf(button.object())) {
        std::string s;
        for (char c : t->text) s += c == '\n' ? ' ' : c;
        return s;
    }
    // "NextLevelBtn" -> "Next level".
    std::string name = button.object().name();
    for (const char* suffix : {"Button", "Btn", "button", "btn"}) {
        const std::string sfx = suffix;
        // The size test keeps an object named just "Btn" from ending up with an empty name.
        if (name.size() > sfx.size() && name.ends_with(sfx)) {
            name.resize(name.size() - sfx.size());
            break;
        }
    }
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '_' || c == '-') {
            if (!words.empty() && words.back() != ' ') words += ' ';
            continue;
        }
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        // A space goes in only where a capital follows a character that is not one, so
        // "HUDPanelBtn" gives "Hudpanel". name[i - 1] exists, since `words` is not empty before
        // the first character is added.
        if (upper && !words.empty() && words.back() != ' ' && !std::isupper(static_cast<unsigned char>(name[i - 1])))
            words += ' ';
        words += words.empty() ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return words;
}

Button* KeyFocus::Focused() const {
    if (!visible_) return nullptr;
    const auto pressable = Pressable(engine_);
    if (pressable.empty()) return nullptr;
    // A focus that is gone or no longer pressable moves to the first button in reading order, even
    // though the method is const.
    if (!focused_ || std::find(pressable.begin(), pressable.end(), focused_.Get()) == pressable.end()) focused_ = pressable.front();
    return focused_.Get();
}

bool KeyFocus::KeyDown(Key key, bool shift) {
    // A handler may destroy takers (a screen load is queued, never immediate): walk refs.
    std::vector<Ref<KeyTaker>> takers;
    for (KeyTaker* t : engine_.FindAll<KeyTaker>())
        if (t->enabled()) takers.emplace_back(t);
    for (auto& t : takers) {
        // The first taker to accept the key ends the walk; later takers and the navigation do not
        // see it.
        if (t && t->TakeKey(key, shift)) {
            visible_ = false;  // the board has the keys now, not a button
            return true;
        }
    }
    if (!IsNavigation(key)) return false;
    return Navigate(key, shift);
}

bool KeyFocus::Navigate(Key key, bool shift) {
    const auto pressable = Pressable(engine_);
    if (pressable.empty()) return false;
    // The first key press only shows the focus (where it was, else on the first button).
    const bool wasShown = visible_;
    visible_ = true;
    // Not null, because visible_ was set just before and the list is not empty; with visible_
    // still false Focused would return null and the uses below would fail.
    Button* current = Focused();
    if (!wasShown) {
        Announcer::Say(engine_, NameOf(*current) + ", button");
        return true;
    }
    if (key == Key::Return || key == Key::Space) {
        // Clicked directly, as Focused has just checked the button against the pressable ones.
        current->Click();
        return true;
    }
    if (key == Key::Tab) {
        auto it = std::find(pressable.begin(), pressable.end(), current);
        const auto n = static_cast<std::ptrdiff_t>(pressable.size());
        std::ptrdiff_t i = it - pressable.begin();
        // Wraps at both ends. Adding n - 1 instead of subtracting 1 keeps the remainder from going
        // negative: with 4 buttons, shift from index 0 gives 3.
        i = shift ? (i + n - 1) % n : (i + 1) % n;
        focused_ = pressable[static_cast<std::size_t>(i)];
        Announcer::Say(engine_, NameOf(*focused_) + ", button");
        return true;
    }
    // The arrows: the nearest button whose centre lies that way, sideways distance counting double.
    const Centre from = CentreOf(*current);
    const float dx = key == Key::Left ? -1.0f : key == Key::Right ? 1.0f : 0.0f;
    const float dy = key == Key::Up ? -1.0f : key == Key::Down ? 1.0f : 0.0f;
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Button* b : pressable) {
        if (b == current) continue;
        const Centre to = CentreOf(*b);
        const float ax = to.x - from.x, ay = to.y - from.y;
        const float along = ax * dx + ay * dy;
        // Leaves out buttons that lie behind, or no more than one pixel ahead, such as the others
        // of an exactly level row when the key is Up or Down.
        if (along <= 1.0f) continue;
        const float side = std::abs(ax * dy - ay * dx);
        // For Right, a button 100 across and 30 down scores 100 + 60 = 160 and loses to one 150
        // straight ahead.
        const float score = along + 2 * side;
        // Strictly less, so on equal scores the earlier button in reading order wins.
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best) {
        focused_ = best;
        Announcer::Say(engine_, NameOf(*best) + ", button");
    }
    // The key counts as taken even when nothing lies that way; the focus stays and nothing is
    // said.
    return true;
}

void KeyFocus::AppendRing(DrawList& out) const {
    const Button* b = Focused();
    if (!b) return;
    const Rect r = UiLayout::InterfaceRect(b->object());
    // A dark band outside a light one shows on light and dark backgrounds alike.
    auto frame = [&](float pad, float width, Color color) {
        // The bands run inwards from this padded rectangle, so a width below the pad leaves the
        // button itself uncovered.
        const Rect o{r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad};
        for (const Rect& side : {Rect{o.x, o.y, o.w, width}, Rect{o.x, o.y + o.h - width, o.w, width},
                                 Rect{o.x, o.y, width, o.h}, Rect{o.x + o.w - width, o.y, width, o.h}}) {
            DrawCommand c;
            c.kind = DrawCommand::Kind::Fill;
            c.dest = side;
            c.color = color;
            c.source = &b->object();
            out.commands.push_back(c);
        }
    };
    // The dark band spans 14 to 6 pixels outside the button and the light one 8 to 2, so they
    // overlap by 2 and leave no gap. The light one is appended second.
    frame(14, 8, Color{0.08f, 0.08f, 0.1f, 1});
    frame(8, 6, Color{1.0f, 0.85f, 0.1f, 1});
}

}  // namespace engine
