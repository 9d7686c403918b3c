#pragma once
#include <functional>
#include <string>
#include <utility>

#include "common/popup_look.h"
#include "platform/core/engine.h"
#include "platform/math/vector2.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A popup's button and the operation it is bound to.
struct PopupButton {
    PopupButton(std::string name_, std::string sprite_, std::string caption_, std::function<void()> action_ = nullptr,
                bool closes_ = false)
        : name(std::move(name_)), sprite(std::move(sprite_)), caption(std::move(caption_)), action(std::move(action_)), closes(closes_) {}
    std::string name;
    std::string sprite;
    std::string caption;
    std::function<void()> action;  // nothing: the button only closes the popup (with `closes`)
    bool closes;                   // the popup hides before the action runs
};

// A popup's message: the label "Message" on the panel, `y` pixels above the panel's middle. A font
// size of 0 takes the look's.
struct PopupMessage {
    PopupMessage(std::string text_, float y_ = 40, engine::Vector2 size_ = {800, 200}, float fontSize_ = 0)
        : text(std::move(text_)), y(y_), size(size_), fontSize(fontSize_) {}
    std::string text;
    float y;
    engine::Vector2 size;
    float fontSize;
};

// The popups of every screen, built alike: a full-screen shade that catches every touch, with a
// panel in the game's look in the middle, its title ("Title"), a message and buttons bound to their
// operations. A popup is hidden until something shows it; later popups draw over earlier ones.
class Popups {
public:
    static constexpr const char* kGreen = "sprites/ui/button_green.svg";
    static constexpr const char* kRed = "sprites/ui/button_red.svg";
    static constexpr const char* kOrange = "sprites/ui/button_orange.svg";
    static constexpr const char* kBlue = "sprites/ui/button_blue.svg";
    static constexpr const char* kGrey = "sprites/ui/button_grey.svg";

    // The green YES and the red NO of a question; NO closes the popup.
    static PopupButton Yes(std::function<void()> action, bool closes = false);
    static PopupButton No();

    // The popup's root, hidden; its panel (the look's, or `panel`) is the child "Panel".
    static engine::Object* Frame(engine::Object* canvas, const PopupLook& look, const std::string& name, engine::Vector2 panelSize,
                                 const std::string& title, const std::string& panel = "");
    static engine::Object* PanelOf(engine::Object* popup) { return popup->FindChild("Panel"); }
    static engine::Text* Message(engine::Object* popup, const PopupLook& look, const PopupMessage& message);
    // A button of `popup` on `parent` (its panel or a box on it).
    static engine::Button* Add(engine::Object* parent, engine::Object* popup, const PopupLook& look, const PopupButton& button,
                               engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size, float fontSize);
    // Two buttons of 360 x 120 side by side, 200 px either side of the middle, `y` above `anchor`.
    static void Pair(engine::Object* parent, engine::Object* popup, const PopupLook& look, engine::Vector2 anchor, float y,
                     const PopupButton& left, const PopupButton& right, float fontSize = 50);
    // YES (doing what `yes` does) and NO at the foot of the panel.
    static void YesNo(engine::Object* popup, const PopupLook& look, const PopupButton& yes);

    // A question: the message over YES and NO.
    static engine::Object* Question(engine::Object* canvas, const PopupLook& look, const std::string& name, engine::Vector2 panelSize,
                                    const std::string& title, const PopupMessage& message, const PopupButton& yes);
    // A notice: the message over one button at the foot that closes it.
    static engine::Object* Notice(engine::Object* canvas, const PopupLook& look, const std::string& name, engine::Vector2 panelSize,
                                  const std::string& title, const PopupMessage& message, PopupButton ok, engine::Vector2 okSize,
                                  float fontSize);
    // A lost level ("GameLoosePopup"): the message; a wide orange UNDO `undoY` px from the middle that
    // closes the popup first; RETRY and the way home side by side at the foot.
    static engine::Object* Loss(engine::Object* canvas, const PopupLook& look, const std::string& title, const PopupMessage& message,
                                float undoY, std::function<void()> undo, std::function<void()> retry, const PopupButton& home);
    // The foot of a won level's popup: a wide green NEXT above REPLAY and the way home. Returns NEXT.
    static engine::Button* WinButtons(engine::Object* popup, const PopupLook& look, std::function<void()> next,
                                      std::function<void()> replay, const PopupButton& home);
};
