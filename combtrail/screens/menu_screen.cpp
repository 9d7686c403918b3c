/*
 * Builds the menu scene in code: a camera, a canvas with a backdrop, a welcome panel, a level
 * panel and the popups. The MainMenuHandler on the canvas is the shared hub: buttons call it, and
 * Build stores the two panels and the popups in it once they exist. Level buttons go to the
 * LevelSelection on their panel instead, which is handed the buttons, the glow and the note it
 * works with. Order matters in Build, since the handler must exist before the panels and the quit
 * popup before the exit button gets its action.
 */
#include "combtrail/screens/menu_screen.h"

#include <algorithm>

#include "combtrail/level_selection.h"
#include "combtrail/main_menu_handler.h"
#include "combtrail/screens/combtrail_look.h"
#include "common/follow_height.h"
#include "common/level_lock.h"
#include "common/settings_panel.h"
#include "platform/ui/button.h"
#include "platform/video/camera.h"
#include "platform/video/reference_frame.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Combtrail {
namespace {
using engine::Object;
using L = LayoutKit;
using Look = CombtrailLook;

Object* BuildWelcome(Object* canvas, MainMenuHandler* menu, Object*& exitOut) {
    Object* welcome = L::Stretch(canvas, "WelcomePanel");
    L::Picture(welcome, "Emblem", "sprites/combtrail/emblem.svg", {0.5f, 0.5f}, {0, 330}, {640, 640});
    L::Label(welcome, "Title", "COMBTRAIL", {0.5f, 0.5f}, {0, -80}, {1000, 160}, 120, Look::kHoney, Look::kTitleFont);
    L::Label(welcome, "Tagline", "Fly the bee to every box of honey!", {0.5f, 0.5f}, {0, -200}, {1000, 80}, 44, Look::kCream,
             Look::kCaptionFont);
    Look::Button(welcome, "PlayBtn", "sprites/ui/button_green.svg", {0.5f, 0.5f}, {0, -420}, {620, 200}, "PLAY",
                 [menu] { menu->PlayButtonClicked(); }, 84);
    // Built without an action, because the popup it opens is made later; exitOut hands the button
    // back so that Build can add one.
    exitOut = &Look::Button(welcome, "ExitBtn", "sprites/ui/button_round.svg", {1.0f, 0.0f}, {-110, 110}, {130, 130}, "", nullptr, 0,
                            "sprites/ui/icon_close.svg")
                   ->object();
    return welcome;
}

Object* BuildLevelSelection(Object* canvas, MainMenuHandler* menu) {
    Object* panel = L::Stretch(canvas, "LevelSelectionPanel");
    L::Label(panel, "Title", "LEVELS", {0.5f, 1.0f}, {0, -170}, {800, 150}, 104, Look::kHoney, Look::kTitleFont);
    Look::Button(panel, "BackBtn", "sprites/ui/button_round.svg", {0.0f, 1.0f}, {110, -170}, {140, 140}, "",
                 [menu] {
                     // The two fields are read at the press, not when the button is built: Build
                     // sets them only after this function has returned.
                     if (menu->welcomeScreen) menu->welcomeScreen->SetActive(true);
                     if (menu->levelSelectionScreen) menu->levelSelectionScreen->SetActive(false);
                 },
                 0, "sprites/ui/icon_back.svg");

    auto* selection = panel->AddComponent<LevelSelection>();
    selection->mainMenuHandler = menu;
    selection->lockObj = LevelLock::Template("sprites/ui/icon_lock.svg", 96);

    // The full sizes given here and for the level buttons appear again in the height callback
    // below, which sets them times a factor, so a change must be made in both places.
    Object* board = &L::Picture(panel, "LevelBoard", "sprites/combtrail/level_board.svg", {0.5f, 0.5f}, {0, 10}, {1020, 1060})->object();
    Object* levels = L::Box(board, "Levels", {0.5f, 0.5f}, {0, 0}, {1000, 900});
    auto* grid = levels->AddComponent<engine::GridLayout>();
    grid->columns = 4;
    for (int n = 1; n <= MenuScreen::kLevels; ++n) {
        // The number is captured by value, so each button keeps its own after the loop has moved
        // on.
        Object* b = &Look::Button(levels, std::to_string(n), "sprites/combtrail/level_button.svg", {0.5f, 0.5f}, {0, 0}, {190, 210}, "",
                                  [selection, n] { selection->StartLevel(n); })
                         ->object();
        L::Label(b, "num", std::to_string(n), {0.5f, 0.5f}, {0, 4}, {170, 110}, 76, Look::kCream, Look::kCaptionFont);
        // Level 1 is not in this list, so level n sits at index n - 2: level 2 at 0, level 5 at 3.
        if (n >= 2) selection->levelsObj.push_back(b);
        if (n == 1) {
            // A glow round level 1 for a first-time player.
            Object* glow = &L::Picture(b, "Highlighter", "sprites/combtrail/level_glow.svg", {0.5f, 0.5f}, {0, 0}, {270, 290})->object();
            glow->SetActive(false);
            selection->highlighter = glow;
        }
    }
    // The board keeps to the room between the title and the first-time note at the bottom (which
    // takes the lowest 360 px), shrunk as a whole where a screen is too short for it (4:3).
    engine::Ref<engine::Object> boardRef = board;
    panel->AddComponent<FollowHeight>()->arrange = [boardRef](float height) {
        if (!boardRef) return;
        // The title reaches 245 below the top (170 + 150 / 2) and the note 360 above the bottom
        // (230 + 260 / 2), so these margins leave 15 and 10 to spare. Moving or resizing either
        // one means adjusting them.
        constexpr float kTitleBottom = 260, kNoteTop = 370, kBoardHeight = 1060;
        const float room = height - kTitleBottom - kNoteTop;
        // At height 1920 the room is 1290 and the board keeps its full size; at 1440 it is 810 and
        // the factor about 0.76. Below a height of 1160 the factor stays at 0.5 and the board no
        // longer fits the room.
        const float f = std::clamp(room / kBoardHeight, 0.5f, 1.0f);
        engine::Object* b = boardRef.Get();
        // Centres the board in the room, measured from the middle of the screen: at 1440 that is
        // 720 - (260 + 405) = 55. The height cancels out, so the result is 55 at other heights
        // too.
        b->SetLocalPosition({0, height / 2 - (kTitleBottom + room / 2), 0});
        // Sizes are worked out from the full-size constants and not from the current ones, so
        // repeated calls don't shrink the board further and a taller screen brings it back.
        b->GetComponent<engine::RectTransform>()->size = {1020 * f, kBoardHeight * f};
        engine::Object* levels = b->FindChild("Levels");
        levels->GetComponent<engine::RectTransform>()->size = {1000 * f, 900 * f};
        auto* grid = levels->GetComponent<engine::GridLayout>();
        // At full size four cells of 190 and three gaps of 34 take 862 of the 1000 width; cells,
        // gaps and width share one factor, so the row fits at smaller scales too.
        grid->cellSize = {190 * f, 210 * f};
        grid->spacing = {34 * f, 20 * f};
        grid->topPadding = 20 * f;
        for (std::size_t i = 0; i < levels->ChildCount(); ++i) {
            engine::Object* cell = levels->Child(i);
            cell->GetComponent<engine::RectTransform>()->size = {190 * f, 210 * f};
            if (engine::Object* num = cell->FindChild("num")) {
                // The offset and the font size shrink along with the label's box, or the number
                // would outgrow its button.
                num->SetLocalPosition({0, 4 * f, 0});
                num->GetComponent<engine::RectTransform>()->size = {170 * f, 110 * f};
                num->GetComponent<engine::Text>()->fontSize = 76 * f;
            }
            // Only the button of level 1 has this child, so the others pass over it.
            if (engine::Object* glow = cell->FindChild("Highlighter"))
                glow->GetComponent<engine::RectTransform>()->size = {270 * f, 290 * f};
        }
    };

    Object* dialog = &L::Picture(panel, "DialogBox", "sprites/combtrail/speech_panel.svg", {0.5f, 0.0f}, {0, 230}, {900, 260})->object();
    auto* say = L::Label(dialog, "Text", "Start with level 1!\nWin a level to unlock the next one.", {0.5f, 0.5f}, {0, 0}, {820, 200}, 40,
                         Look::kInk, L::kBold);
    say->wrap = true;
    // Starts hidden like the glow; LevelSelection holds the pointers to both.
    dialog->SetActive(false);
    selection->dialogBox = dialog;
    return panel;
}
}  // namespace

void MenuScreen::Build(engine::Engine& e) {
    Object* cam = e.CreateObject("MainCamera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->backgroundColor = Look::kAmber;

    Object* canvas = L::Canvas(e, "Canvas");
    L::Backdrop(canvas, "sprites/combtrail/background_menu.svg");
    // Made before the panels, whose button callbacks capture this pointer.
    auto* menu = canvas->AddComponent<MainMenuHandler>();

    Object* exit = nullptr;
    Object* welcome = BuildWelcome(canvas, menu, exit);
    Object* selection = BuildLevelSelection(canvas, menu);
    // Hidden until Play: its set-up then runs after the menu's first-start check.
    selection->SetActive(false);
    menu->welcomeScreen = welcome;
    menu->levelSelectionScreen = selection;

    // One look shared by both popups and the settings panel, so a change in CombtrailLook::Popups
    // reaches all three.
    const PopupLook popups = Look::Popups();
    menu->instructionUI = Popups::Notice(canvas, popups, "InstructionsPopup", {940, 1180}, "HOW TO PLAY",
                                         {"Tap an arrow to send the bee flying.\n\nIt flies straight on, box after box, until the next box is "
                                          "missing or already visited.\n\nCollect the honey from every box to win. If the bee has no way on, "
                                          "undo a move!\n\nKeys: Q E A D Z C fly the six ways, U undoes, H is the hint.",
                                          60, {830, 760}},
                                         {"OkBtn", Popups::kGreen, "GOT IT"}, {440, 130}, 54);

    Object* quit = Popups::Question(canvas, popups, "QuitPopup", {900, 700}, "QUIT?",
                                    Look::Message("Leave the game for now?\nYour honey is kept.", 40, 900),
                                    Popups::Yes([menu] { menu->Quit(); }));
    menu->quitPopup = quit;
    // The exit button gets its action only now that there is a popup to show; quitting itself
    // waits for the popup's yes.
    exit->GetComponent<engine::Button>()->AddListener(L::ShowObj(quit));
    // On the welcome screen, in the corner across from the way out.
    SettingsPanel::Add(welcome, canvas, popups, {0.0f, 0.0f}, {110, 110});
}

}  // namespace Combtrail
