/*
 * Builds the picker's object tree from a list of entries: camera, canvas, title, one card per
 * entry, exit button, quit popup and settings. Def wraps the entries in a screen definition, and
 * Build runs when the engine creates the screen. The GamePicker component on the canvas receives
 * the parts it must place later, and the buttons call back into it.
 */
#include "app/picker/picker_screen.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "app/picker/game_picker.h"
#include "app/picker/picker_look.h"
#include "common/layout_kit.h"
#include "common/popups.h"
#include "common/settings_panel.h"
#include "platform/ui/button.h"
#include "platform/video/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/video/reference_frame.h"

namespace {
using engine::Color;
using engine::Object;
using L = LayoutKit;
using Look = PickerLook;

// "Three games. Pick one!": the line under the title counts the cards.
std::string Tagline(std::size_t games) {
    static const char* const kWords[] = {"No", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    // Counts up to nine are spelled out; ten and more use digits, as in "10 games. Pick one!".
    const std::string count = games < std::size(kWords) ? kWords[games] : std::to_string(games);
    return games == 1 ? "One game. Pick it!" : count + " games. Pick one!";
}
}  // namespace

engine::ScreenDef PickerScreen::Def(std::vector<Entry> entries) {
    // The closure owns the entries, so the screen shows progress and availability as they were
    // when Def was called.
    return {"picker", [entries = std::move(entries)](engine::Engine& e) { Build(e, entries); }};
}

void PickerScreen::Build(engine::Engine& e, const std::vector<Entry>& entries) {
    Object* cam = e.CreateObject("MainCamera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->backgroundColor = Look::kViolet;

    Object* canvas = L::Canvas(e, "Canvas");
    L::Backdrop(canvas, "sprites/ui/background_picker.svg");

    auto* picker = canvas->AddComponent<GamePicker>();
    picker->title = &L::Label(canvas, "Title", "PUZZLES", {0.5f, 1.0f}, {0, -230}, {1000, 160}, 120, Look::kGold, Look::kTitleFont)->object();
    picker->tagline = &L::Label(canvas, "Tagline", Tagline(entries.size()), {0.5f, 1.0f}, {0, -360}, {1000, 80}, 46, Color::White())->object();
    Object* list = L::Box(canvas, "Games", {0.5f, 1.0f}, {0, 0}, {940, picker->cardStep * static_cast<float>(entries.size())});
    // Arrange spaces out every child of this object, so only cards belong under it; anything else
    // would take up a card's place.
    picker->list = list;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& g = entries[i];
        // A copy for the tap handler, which outlives this pass of the loop and so must not hold a
        // reference to the entry.
        std::string game = g.game;
        auto* card = L::MakeButton(list, g.game, g.available ? "sprites/ui/card.svg" : "sprites/ui/card_soon.svg", {0.5f, 0.5f},
                                   {0, 0}, {920, 290}, "", g.available ? std::function<void()>([picker, game] { picker->Pick(game); }) : nullptr);
        // A card that cannot be started is also built without a handler or icon and with muted
        // text, whether the game is unbuilt or open in another window.
        card->interactable = g.available;
        Object* c = &card->object();
        if (g.available) L::Picture(c, "Icon", g.icon, {0.0f, 0.5f}, {160, 0}, {210, 210});
        // The text column runs from the icon to the arrow.
        L::Label(c, "Name", g.title, {0.0f, 0.5f}, {555, 42}, {510, 100}, 70, g.available ? Look::kInk : Look::kMuted, L::kBold,
                 engine::HAlign::Left);
        L::Label(c, "Progress", g.progress, {0.0f, 0.5f}, {555, -52}, {510, 70}, 36, g.available ? Look::kInk : Look::kMuted, L::kRegular,
                 engine::HAlign::Left);
    }

    // Made without a handler because the popup it opens does not exist yet; the listener is added
    // once it does.
    auto* exit = L::MakeButton(canvas, "ExitBtn", "sprites/ui/button_round.svg", {1.0f, 0.0f}, {-110, 110}, {130, 130}, "", nullptr, 0,
                               "sprites/ui/icon_close.svg");
    Object* quit = Popups::Question(canvas, Look::Popups(), "QuitPopup", {900, 700}, "QUIT?",
                                    {"Leave the puzzles for now?\nYour progress is kept."}, Popups::Yes([picker] { picker->Quit(); }));
    picker->quitPopup = quit;
    exit->AddListener(L::ShowObj(quit));
    // In the corner across from the way out.
    SettingsPanel::Add(canvas, canvas, Look::Popups(), {0.0f, 0.0f}, {110, 110});
    // Has to come after the title, tag line and cards exist, since they were created at
    // provisional positions. It also records the height, so the first update does not lay
    // everything out again unless the height has changed.
    picker->Arrange(engine::ReferenceFrame::Height());
}
