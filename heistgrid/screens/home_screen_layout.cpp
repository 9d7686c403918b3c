/*
 * Builds the object trees of the home screen and the level selection screen in code. Each Build
 * sets up a camera and a canvas, adds the visible parts, and then connects the screen's components
 * to them. Creation order matters twice: later siblings draw over earlier ones, and a listener can
 * be added only once the object it opens exists.
 */
#include "heistgrid/screens/home_screen_layout.h"

#include "common/background_music.h"
#include "common/layout_kit.h"
#include "common/popups.h"
#include "common/settings_panel.h"
#include "heistgrid/difficulty_select.h"
#include "heistgrid/home_screen.h"
#include "heistgrid/level_selection.h"
#include "heistgrid/screens/heistgrid_look.h"
#include "platform/ui/button.h"
#include "platform/video/camera.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Heistgrid {
namespace {
using engine::Color;
using engine::Object;
using L = LayoutKit;
using Look = HeistgridLook;

void Camera(engine::Engine& e) {
    Object* cam = e.CreateObject("MainCamera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->backgroundColor = Look::kNight;
}

}  // namespace

void HomeScreenLayout::Build(engine::Engine& e) {
    Camera(e);
    Object* canvas = L::Canvas(e, "Canvas");
    // Added first so that everything else on the canvas draws over it.
    L::Backdrop(canvas, "sprites/heistgrid/background_home.svg");
    // The title sits on the background's banner (835 px from the picture's top), the tag line under it.
    auto onPicture = [](engine::Text* t) { t->object().GetComponent<engine::RectTransform>()->anchorCover = 1080.0f / 1920; };
    // Anchors count from the bottom, so 835 px from the top of a 1920 px picture becomes 1 -
    // 835/1920, about 0.565. The tag line at 985 px comes to about 0.487.
    onPicture(L::Label(canvas, "Title", "HEISTGRID", {0.5f, 1.0f - 835.0f / 1920}, {0, 0}, {1000, 150}, 112, Look::kGold, Look::kTitleFont));
    onPicture(L::Label(canvas, "Tagline", "Slide the thief to the coin!", {0.5f, 1.0f - 985.0f / 1920}, {0, 0}, {1000, 80}, 46,
                       Color::White()));

    // Both components are created before the buttons and popups because the click handlers below
    // capture their pointers.
    auto* home = canvas->AddComponent<HomeScreen>();
    auto* select = canvas->AddComponent<DifficultySelect>();
    // The buttons come before the popups in the tree, so the popups draw over them.
    auto* play = L::MakeButton(canvas, "PlayBtn", "sprites/ui/button_green.svg", {0.5f, 0.5f}, {0, -260}, {620, 200}, "PLAY", nullptr, 84);
    L::Label(canvas, "KeysLine", "Keys: the arrows slide, Tab picks the next character,\nU undoes a move, H shows the hint, R restarts.",
             {0.5f, 0.5f}, {0, -470}, {1000, 110}, 34, Color::White());
    // Anchored to the bottom right corner. With its centre 110 px in and a half width of 65, the
    // button keeps 45 px from both edges. It gets its action only after the quit popup has been
    // built.
    auto* exit = L::MakeButton(canvas, "ExitBtn", "sprites/ui/button_round.svg", {1.0f, 0.0f}, {-110, 110}, {130, 130}, "", nullptr, 0,
                               "sprites/ui/icon_close.svg");

    const PopupLook popups = Look::Popups();
    Object* panel = Popups::Frame(canvas, popups, "DifficultyPanel", {900, 1100}, "CHOOSE", Look::kLargePanel);
    Object* p = Popups::PanelOf(panel);
    struct Choice {
        const char* name;
        const char* caption;
        const char* sprite;
        int value;
        float y;
    };
    // The rows sit at 160, -40 and -240 once 40 is taken off each y, so buttons 170 high leave
    // gaps of 30 px. The values 1 to 3 are what SelectDifficulty receives.
    for (const Choice& c : {Choice{"EasyBtn", "EASY", "sprites/ui/button_green.svg", 1, 200},
                            Choice{"MediumBtn", "MEDIUM", "sprites/ui/button_orange.svg", 2, 0},
                            Choice{"HardBtn", "HARD", "sprites/ui/button_red.svg", 3, -200}}) {
        // Copied so that the handler owns its number: c refers to a list that is gone once the
        // loop ends, long before a click.
        int value = c.value;
        L::MakeButton(p, c.name, c.sprite, {0.5f, 0.5f}, {0, c.y - 40}, {600, 170}, c.caption,
                      [select, value] { select->SelectDifficulty(value); }, 66);
    }
    L::MakeButton(p, "CloseBtn", "sprites/ui/button_round.svg", {1.0f, 1.0f}, {-70, -70}, {110, 110}, "", L::Hide(panel), 0,
                  "sprites/ui/icon_close.svg");
    // The title keeps clear of the close button in the corner (its right edge 125 px in from the panel's).
    if (Object* title = p->FindChild("Title")) title->GetComponent<engine::RectTransform>()->size.x = 900 - 2 * 135;
    // The play button was made before this panel, to lie under it, so its listener can only be
    // added now. The quit popup and the exit button follow the same pattern.
    home->difficultySelect = panel;
    play->AddListener(L::ShowObj(panel));

    Object* quit = Popups::Question(canvas, popups, "QuitPopup", {900, 700}, "QUIT?", {"Leave the game for now?\nYour progress is kept."},
                                    Popups::Yes([home] { home->Quit(); }));
    home->quitPopup = quit;
    exit->AddListener(L::ShowObj(quit));
    // In the corner across from the way out.
    SettingsPanel::Add(canvas, canvas, popups, {0.0f, 0.0f}, {110, 110});

    BackgroundMusic::Create(e, "audio/music_loop.wav");
}

// Describes one level button; the function inside runs on the root object of a button being built.
// The button begins in its locked look: locked sprite, grey empty number and hidden stars.
engine::Template LevelSelectionLayout::LevelButton() {
    return {"Level", [](Object& root) {
                auto* rt = root.AddComponent<engine::RectTransform>();
                rt->size = {160, 176};
                auto* img = root.AddComponent<engine::Image>();
                img->sprite = "sprites/ui/level_locked.svg";
                L::ClickingButton(root, 1.0f);
                L::Label(&root, "num", "", {0.5f, 0.5f}, {0, 22}, {150, 100}, 64, Look::kLockedNumber, L::kBold);
                Object* stars = L::Box(&root, "stars", {0.5f, 0.0f}, {0, 30}, {150, 50});
                // i - 1 spreads the stars to x = -44, 0 and 44, which is edge to edge at 44 px
                // wide. The middle one is raised by 6 px.
                for (int i = 0; i < 3; ++i)
                    L::Picture(stars, "Star" + std::to_string(i + 1), "sprites/ui/star_empty.svg", {0.5f, 0.5f},
                               {static_cast<float>((i - 1) * 44), i == 1 ? 6.0f : 0.0f}, {44, 44});
                // Hides the whole row through its parent, so the three stars need no switching of
                // their own.
                stars->SetActive(false);
            }};
}

void LevelSelectionLayout::Build(engine::Engine& e) {
    Camera(e);
    Object* canvas = L::Canvas(e, "Canvas");
    L::Backdrop(canvas, "sprites/heistgrid/background_play.svg");
    auto* title = L::Label(canvas, "DifficultyTitle", "LEVELS", {0.5f, 1.0f}, {0, -150}, {700, 140}, 96, Look::kGold, Look::kTitleFont);
    // Six rows at most (32 levels): the grid is centred in what the title leaves below it (230 px),
    // which still holds it on a 4:3 screen.
    Object* content = L::Box(canvas, "Content", {0.5f, 0.5f}, {0, -115}, {1080, 6 * 176 + 5 * 22});
    // Six cells of 160 with five gaps of 14 take 1030 of the box's 1080 px. A change to the
    // columns, cell size or spacing must be matched in the box size above, whose height is six
    // rows and five gaps, 1166 px.
    auto* grid = content->AddComponent<engine::GridLayout>();
    grid->columns = 6;
    grid->cellSize = {160, 176};
    grid->spacing = {14, 22};

    auto* selection = canvas->AddComponent<LevelSelection>();
    selection->difficultyLevelTxt = title;
    selection->content = content;
    // The template supplies the locked look, and the sprites and fonts below supply the other
    // states, so the two must be changed together.
    selection->levelTemplate = LevelButton();
    selection->starEnableImg = "sprites/ui/star_filled.svg";
    selection->levelUnlockedSprite = "sprites/ui/level_unlocked.svg";
    selection->yellowFont = Look::kUnlockedFont;
    selection->greyFont = L::kBold;
    // The click comes after Build has returned, so the handler keeps its own pointer, and the
    // engine must outlive the button.
    engine::Engine* en = &e;
    L::MakeButton(canvas, "BackBtn", "sprites/ui/button_round.svg", {0.0f, 1.0f}, {110, -150}, {140, 140}, "",
                  [en] { en->LoadPrevious(); }, 0, "sprites/ui/icon_back.svg");
}

}  // namespace Heistgrid
