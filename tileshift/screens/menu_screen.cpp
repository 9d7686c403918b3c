/*
 * Builds the menu screen in code: a camera, a canvas and two full-size panels on it, of which one
 * is shown at a time. Build makes the main panel first, then the level panel with one LevelCell
 * for each level, and last links the two through the references in MainMenu and LevelSelection.
 * Those components do the work afterwards; the buttons made here mostly just call them.
 */
#include "tileshift/screens/menu_screen.h"

#include <algorithm>

#include "common/background_music.h"
#include "common/follow_height.h"
#include "common/layout_kit.h"
#include "common/settings_panel.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/video/camera.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tileshift/celeb_image.h"
#include "tileshift/level_selection.h"
#include "tileshift/main_menu.h"
#include "tileshift/rules/level_table.h"
#include "tileshift/screens/tileshift_look.h"

namespace Tileshift {
namespace {
using engine::Color;
using engine::Object;
using L = LayoutKit;
using Look = TileshiftLook;
// Twelve cells in four rows fit under the title from 4:3 to 21:9 screens.
constexpr float kCellW = 310, kCellH = 300;

}  // namespace

// The cell's name and its child names are a contract with LevelSelection, which reads the level
// from the first and looks up "Image", "Celeb Name" and "Status" by the others. A child renamed
// only here would stay unfilled, with no error logged.
engine::Template MenuScreen::LevelCell(int level) {
    return {std::to_string(level), [](Object& root) {
                auto* rt = root.AddComponent<engine::RectTransform>();
                rt->size = {kCellW, kCellH};
                auto* card = root.AddComponent<engine::Image>();
                card->sprite = "sprites/tileshift/cell.svg";
                L::ClickingButton(root);
                // In the 300 px cell the picture takes 21 to 211 px from the top, the name 42 to
                // 78 px from the bottom and the status 8 to 40 px, so a larger part would soon
                // touch its neighbour.
                L::Picture(&root, "Image", "", {0.5f, 1.0f}, {0, -116}, {190, 190});
                L::Label(&root, "Celeb Name", "", {0.5f, 0.0f}, {0, 60}, {298, 36}, 24, Look::kInk, L::kBold);
                L::Label(&root, "Status", "Not yet played", {0.5f, 0.0f}, {0, 24}, {298, 32}, 22, Look::kMuted, L::kBold);
            }};
}

void MenuScreen::Build(engine::Engine& e) {
    Object* cam = e.CreateObject("MainCamera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->backgroundColor = Look::kDeepBlue;
    Object* canvas = L::Canvas(e, "Canvas");
    L::Backdrop(canvas, "sprites/tileshift/background_menu.svg");

    // The main menu panel.
    Object* main = L::Stretch(canvas, "MainMenu");
    auto* menu = main->AddComponent<MainMenu>();
    // The title group keeps to the top; the buttons sit just below the middle.
    L::Picture(main, "Logo", "sprites/tileshift/icon.svg", {0.5f, 1.0f}, {0, -255}, {370, 370});
    L::Label(main, "Title", "TILESHIFT", {0.5f, 1.0f}, {0, -530}, {1000, 150}, 116, Look::kGold, Look::kTitleFont);
    L::Label(main, "Tagline", "Slide the pieces, rebuild the picture!", {0.5f, 1.0f}, {0, -642}, {1000, 64}, 40, Color::White());
    // The three large buttons hang from the middle and cover 80 to 260, 295 to 435 and 455 to 595
    // px below it. The title group hangs from the top and ends 674 px down, so the two groups stay
    // apart on any canvas taller than 1188 px.
    L::MakeButton(main, "PlayBtn", "sprites/ui/button_green.svg", {0.5f, 0.5f}, {0, -170}, {620, 180}, "PLAY",
                  [menu] { menu->NewGame(); }, 80);
    L::MakeButton(main, "MoreGamesBtn", "sprites/ui/button_blue.svg", {0.5f, 0.5f}, {0, -365}, {560, 140}, "MORE GAMES",
                  [menu] { menu->MoreGames(); }, 52);
    // Leaving the game (back to the game picker when it opened this game).
    engine::Engine* en = &e;
    L::MakeButton(main, "ExitBtn", "sprites/ui/button_round.svg", {1.0f, 1.0f}, {-86, -86}, {120, 120}, "",
                  [en] {
                      // Without an Application service the button does nothing.
                      if (auto* app = en->Service<engine::Application>()) app->Quit();
                  },
                  0, "sprites/ui/icon_close.svg");
    L::MakeButton(main, "RateUsBtn", "sprites/ui/button_orange.svg", {0.5f, 0.5f}, {0, -525}, {560, 140}, "RATE US",
                  [menu] { menu->RateUs(); }, 52);

    // The level selection panel, hidden until play is pressed.
    Object* panel = L::Stretch(canvas, "LevelSelection");
    auto* selection = panel->AddComponent<LevelSelection>();
    L::Label(panel, "Title", "CHOOSE A PICTURE", {0.5f, 1.0f}, {0, -100}, {760, 110}, 60, Look::kGold, Look::kTitleFont);
    // The cells in the middle of what the title leaves, clear of the bottom edge; on a short screen
    // (4:3) the rows close up.
    Object* content = L::Box(panel, "Content", {0.5f, 0.5f}, {0, -100}, {1080, 4 * kCellH + 3 * 12});
    auto* grid = content->AddComponent<engine::GridLayout>();
    // Three cells and two gaps take 3 * 310 + 2 * 20 = 970 px of the 1080 px content box.
    grid->columns = 3;
    grid->cellSize = {kCellW, kCellH};
    grid->spacing = {20, 12};
    engine::Ref<Object> contentRef = content;
    panel->AddComponent<FollowHeight>()->arrange = [contentRef](float height) {
        if (!contentRef) return;
        constexpr float kTitleBottom = 175, kBottomMargin = 30;
        const float room = height - kTitleBottom - kBottomMargin;
        // The row gap is what the four rows leave, shared by three gaps and held from 4 to 12 px.
        // At height 1440 the room is 1235, so the gap is 35 / 3, about 11.7; at 1920 the room is
        // 1715 and the gap stops at 12. It reaches its least, 4, at height 1417.
        const float gap = std::clamp((room - 4 * kCellH) / 3, 4.0f, 12.0f);
        contentRef->GetComponent<engine::GridLayout>()->spacing = {20, gap};
        contentRef->GetComponent<engine::RectTransform>()->size = {1080, 4 * kCellH + 3 * gap};
        // Centres the box in the room under the title. The height cancels out, so y is -72.5 on
        // every screen: half of the 175 px above less the 30 px below.
        contentRef->SetLocalPosition({0, height / 2 - (kTitleBottom + room / 2), 0});
    };
    for (int level = 1; level <= LevelTable::kLevels; ++level) {
        Object* cell = e.Create(LevelCell(level), content->position(), content);
        // The listener copies level, so each button keeps its own number after the loop has moved
        // on.
        cell->GetComponent<engine::Button>()->AddListener([selection, level] { selection->LevelSelected(level); });
    }
    selection->imageToApply = CelebImage::Shipped();
    selection->questionMarkImage = "sprites/tileshift/question.svg";
    // OnStart fills the children of this object, and with no content set it would leave the cells
    // as they were built.
    selection->content = content;
    selection->mainMenu = main;
    L::MakeButton(panel, "BackBtn", "sprites/ui/button_round.svg", {0.0f, 1.0f}, {86, -100}, {120, 120}, "",
                  [main, panel] {
                      // The same switch that LevelSelection makes on the back key; a change to one
                      // belongs in the other as well.
                      main->SetActive(true);
                      panel->SetActive(false);
                  },
                  0, "sprites/ui/icon_back.svg");
    menu->levelSelectionMenu = panel;
    panel->SetActive(false);

    // On the main menu, in the bottom corner as in the other games and the picker.
    SettingsPanel::Add(main, canvas, Look::Popups(), {0.0f, 0.0f}, {110, 110});

    BackgroundMusic::Create(e, "audio/music_loop.wav");
}

}  // namespace Tileshift
