#include "app/picker/picker_screen.h"

#include <algorithm>

#include "app/picker/game_picker.h"
#include "common/layout_kit.h"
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

const Color kGold = Color::FromBytes(255, 216, 0);
const Color kInk = Color::FromBytes(52, 40, 86);
const Color kMuted = Color::FromBytes(120, 112, 140);
const engine::FontAsset kTitleFont{"fonts/DejaVuSans-Bold.ttf", Color::FromBytes(40, 20, 80), 6};
}  // namespace

engine::ScreenDef PickerScreen::Def(std::vector<Entry> entries) {
    return {"picker", [entries = std::move(entries)](engine::Engine& e) { Build(e, entries); }};
}

void PickerScreen::Build(engine::Engine& e, const std::vector<Entry>& entries) {
    Object* cam = e.CreateObject("MainCamera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->backgroundColor = Color::FromBytes(30, 22, 64);

    Object* canvas = L::Canvas(e, "Canvas");
    L::Backdrop(canvas, "sprites/ui/background_picker.svg");

    auto* picker = canvas->AddComponent<GamePicker>();
    picker->title = &L::Label(canvas, "Title", "PUZZLES", {0.5f, 1.0f}, {0, -230}, {1000, 160}, 120, kGold, kTitleFont)->object();
    picker->tagline = &L::Label(canvas, "Tagline", "Three games. Pick one!", {0.5f, 1.0f}, {0, -360}, {1000, 80}, 46, Color::White())->object();
    Object* list = L::Box(canvas, "Games", {0.5f, 1.0f}, {0, 0}, {940, picker->cardStep * static_cast<float>(entries.size())});
    picker->list = list;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& g = entries[i];
        std::string game = g.game;
        auto* card = L::MakeButton(list, g.game, g.available ? "sprites/ui/card.svg" : "sprites/ui/card_soon.svg", {0.5f, 0.5f},
                                   {0, 0}, {920, 290}, "", g.available ? std::function<void()>([picker, game] { picker->Pick(game); }) : nullptr);
        card->interactable = g.available;
        Object* c = &card->object();
        if (g.available) L::Picture(c, "Icon", g.icon, {0.0f, 0.5f}, {160, 0}, {210, 210});
        // The text column runs from the icon to the arrow.
        L::Label(c, "Name", g.title, {0.0f, 0.5f}, {555, 42}, {510, 100}, 70, g.available ? kInk : kMuted, L::kBold,
                 engine::HAlign::Left);
        L::Label(c, "Progress", g.progress, {0.0f, 0.5f}, {555, -52}, {510, 70}, 36, g.available ? kInk : kMuted, L::kRegular,
                 engine::HAlign::Left);
    }

    auto* exit = L::MakeButton(canvas, "ExitBtn", "sprites/ui/button_round.svg", {1.0f, 0.0f}, {-110, 110}, {130, 130}, "", nullptr, 0,
                               "sprites/ui/icon_close.svg");
    Object* quit = L::Popup(canvas, "QuitPopup", {900, 700}, "QUIT?", "sprites/ui/panel_small.svg");
    Object* qp = L::PanelOf(quit);
    L::Label(qp, "Message", "Leave the puzzles for now?\nYour progress is kept.", {0.5f, 0.5f}, {0, 40}, {800, 200}, 44, kInk, L::kBold);
    L::MakeButton(qp, "YesBtn", "sprites/ui/button_green.svg", {0.5f, 0.0f}, {-200, 130}, {360, 120}, "YES", [picker] { picker->Quit(); }, 50);
    L::MakeButton(qp, "NoBtn", "sprites/ui/button_red.svg", {0.5f, 0.0f}, {200, 130}, {360, 120}, "NO", L::Hide(quit), 50);
    picker->quitPopup = quit;
    exit->AddListener(L::ShowObj(quit));
    picker->Arrange(engine::ReferenceFrame::Height());
}
