/*
 * Puts a panel into words for the announcer. Collect walks the shown objects and sorts them into
 * running text and button names, Words joins the two, and OnUpdate says the result once for each
 * time the panel was enabled.
 */
#include "platform/ui/screen_name.h"

#include "platform/core/object.h"
#include "platform/ui/announcer.h"
#include "platform/ui/button.h"
#include "platform/ui/key_focus.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

std::string OneLine(const std::string& text) {
    std::string s;
    for (char c : text) {
        if (c == '\n') {
            // A run of line breaks becomes one space and leading ones vanish: "A\n\nB" gives "A
            // B".
            if (!s.empty() && s.back() != ' ') s += ' ';
        } else {
            s += c;
        }
    }
    return s;
}

void Collect(const Object& o, std::string& words, std::vector<std::string>& buttons) {
    if (!o.activeInHierarchy()) return;
    if (auto* b = o.GetComponent<Button>()) {
        if (b->enabled() && b->interactable) buttons.push_back(KeyFocus::NameOf(*b));
        // The walk stops at a button, usable or not, so its label is not read among the texts as
        // well.
        return;
    }
    if (auto* t = o.GetComponent<Text>(); t && t->enabled() && !t->text.empty()) {
        if (!words.empty()) words += ' ';
        words += OneLine(t->text);
        const char last = words.back();
        if (last != '.' && last != '!' && last != '?' && last != ':') words += '.';
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), words, buttons);
}

}  // namespace

// A text "Paused" with buttons Resume and Quit gives "Paused. Buttons: Resume, Quit."
std::string AnnouncedPanel::Words(const Object& panel) {
    std::string words;
    std::vector<std::string> buttons;
    Collect(panel, words, buttons);
    if (!buttons.empty()) {
        if (!words.empty()) words += ' ';
        words += "Buttons: ";
        for (std::size_t i = 0; i < buttons.size(); ++i) words += (i ? ", " : "") + buttons[i];
        words += '.';
    }
    return words;
}

void AnnouncedPanel::OnUpdate() {
    if (!pending_) return;
    pending_ = false;
    Announcer::Say(engine(), Words(object()));
}

}  // namespace engine
