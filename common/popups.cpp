/*
 * Builds popups in layers: a full-screen root, a child named "Panel" in its middle, then a message
 * and buttons on that panel. Frame has to come first, because the later steps find the panel by
 * name through PanelOf. Question, Notice and Loss run the whole sequence and return the root still
 * hidden, while WinButtons adds to a popup that already has its panel. Button presses go through
 * Bound, which settles whether the popup hides before the action.
 */
#include "common/popups.h"

#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_name.h"
#include "platform/ui/text.h"

using engine::Object;
using engine::Vector2;

namespace {
// A button that doesn't close gets its action as it is, empty or not. A closing one gets a wrapper
// that hides first, so whatever the action shows or checks finds this popup already inactive. NO
// has no action, so its wrapper only hides.
std::function<void()> Bound(Object* popup, const PopupButton& button) {
    if (!button.closes) return button.action;
    // The reference is tested at press time: once the popup is gone, the wrapper skips the hiding
    // but still runs the action.
    engine::Ref<Object> shown = popup;
    return [shown, action = button.action] {
        if (shown) shown->SetActive(false);
        if (action) action();
    };
}
}  // namespace

PopupButton Popups::Yes(std::function<void()> action, bool closes) { return {"YesBtn", kGreen, "YES", std::move(action), closes}; }

PopupButton Popups::No() { return {"NoBtn", kRed, "NO", nullptr, true}; }

Object* Popups::Frame(Object* canvas, const PopupLook& look, const std::string& name, Vector2 panelSize, const std::string& title,
                      const std::string& panel) {
    Object* root = LayoutKit::Stretch(canvas, name);
    auto* shade = root->AddComponent<engine::Image>();
    shade->color = engine::Color::FromBytes(10, 13, 26, 150);
    shade->raycastTarget = true;  // modal: nothing behind the popup takes the touch
    Object* p = &LayoutKit::Picture(root, "Panel", panel.empty() ? look.panel : panel, {0.5f, 0.5f}, {0, 0}, panelSize, true)->object();
    if (!title.empty()) LayoutKit::Label(p, "Title", title, {0.5f, 1.0f}, {0, -78}, {panelSize.x - 80, 110}, 62);
    root->AddComponent<engine::AnnouncedPanel>();  // a screen reader hears the popup and its buttons
    root->SetActive(false);
    return root;
}

engine::Text* Popups::Message(Object* popup, const PopupLook& look, const PopupMessage& message) {
    // Zero or less falls back to the look: with the default look, 0 becomes 44.
    const float fontSize = message.fontSize > 0 ? message.fontSize : look.messageFontSize;
    engine::Text* t = LayoutKit::Label(PanelOf(popup), "Message", message.text, {0.5f, 0.5f}, {0, message.y}, message.size, fontSize,
                                       look.ink, look.messageFont);
    t->wrap = look.wrapMessages;
    return t;
}

// `parent` only places the button, while `popup` is what a closing button hides, so one inside a
// box hides the whole popup and not just the box.
engine::Button* Popups::Add(Object* parent, Object* popup, const PopupLook& look, const PopupButton& button, Vector2 anchor, Vector2 pos,
                            Vector2 size, float fontSize) {
    engine::Button* b = LayoutKit::MakeButton(parent, button.name, button.sprite, anchor, pos, size, button.caption,
                                              Bound(popup, button), fontSize);
    return look.click.empty() ? b : LayoutKit::Clicks(b, look.click);
}

void Popups::Pair(Object* parent, Object* popup, const PopupLook& look, Vector2 anchor, float y, const PopupButton& left,
                  const PopupButton& right, float fontSize) {
    // The offsets put the two 400 px apart and each is 360 wide, which leaves a 40 px gap.
    Add(parent, popup, look, left, anchor, {-200, y}, {360, 120}, fontSize);
    Add(parent, popup, look, right, anchor, {200, y}, {360, 120}, fontSize);
}

void Popups::YesNo(Object* popup, const PopupLook& look, const PopupButton& yes) {
    Pair(PanelOf(popup), popup, look, {0.5f, 0.0f}, 130, yes, No());
}

Object* Popups::Question(Object* canvas, const PopupLook& look, const std::string& name, Vector2 panelSize, const std::string& title,
                         const PopupMessage& message, const PopupButton& yes) {
    Object* popup = Frame(canvas, look, name, panelSize, title);
    Message(popup, look, message);
    YesNo(popup, look, yes);
    return popup;
}

Object* Popups::Notice(Object* canvas, const PopupLook& look, const std::string& name, Vector2 panelSize, const std::string& title,
                       const PopupMessage& message, PopupButton ok, Vector2 okSize, float fontSize) {
    Object* popup = Frame(canvas, look, name, panelSize, title);
    Message(popup, look, message);
    // `ok` is a copy, so forcing this leaves the caller's button as it was; an action it carries
    // still runs after the hiding.
    ok.closes = true;
    Add(PanelOf(popup), popup, look, ok, {0.5f, 0.0f}, {0, 130}, okSize, fontSize);
    return popup;
}

Object* Popups::Loss(Object* canvas, const PopupLook& look, const std::string& title, const PopupMessage& message, float undoY,
                     std::function<void()> undo, std::function<void()> retry, const PopupButton& home) {
    Object* popup = Frame(canvas, look, "GameLoosePopup", {900, 900}, title);
    Object* panel = PanelOf(popup);
    Message(popup, look, message);
    Add(panel, popup, look, {"UndoBtn", kOrange, "UNDO", std::move(undo), true}, {0.5f, 0.5f}, {0, undoY}, {520, 130}, 52);
    // RETRY leaves `closes` at its default of false, so `retry` runs with the popup still showing;
    // `home` follows its own flag.
    Pair(panel, popup, look, {0.5f, 0.0f}, 120, {"RetryBtn", kGreen, "RETRY", std::move(retry)}, home);
    return popup;
}

engine::Button* Popups::WinButtons(Object* popup, const PopupLook& look, std::function<void()> next, std::function<void()> replay,
                                   const PopupButton& home) {
    Object* panel = PanelOf(popup);
    engine::Button* b = Add(panel, popup, look, {"NextBtn", kGreen, "NEXT", std::move(next)}, {0.5f, 0.0f}, {0, 290}, {560, 140}, 58);
    Pair(panel, popup, look, {0.5f, 0.0f}, 120, {"ReplayBtn", kOrange, "REPLAY", std::move(replay)}, home, 48);
    return b;
}
