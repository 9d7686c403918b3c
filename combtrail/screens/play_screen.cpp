#include "combtrail/screens/play_screen.h"

#include <algorithm>
#include <cmath>

#include "combtrail/bee.h"
#include "combtrail/camera_script.h"
#include "combtrail/demo_manager.h"
#include "combtrail/directional_arrows.h"
#include "combtrail/keyboard_play.h"
#include "platform/ui/button_key.h"
#include "platform/ui/screen_name.h"
#include "combtrail/game_manager.h"
#include "combtrail/grid_manager.h"
#include "combtrail/level_manager.h"
#include "combtrail/rules/direction_names.h"
#include "combtrail/screens/combtrail_look.h"
#include "combtrail/tile_script.h"
#include "combtrail/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/tap_dispatcher.h"
#include "platform/services/rewarded_ad.h"
#include "platform/ui/button.h"
#include "platform/video/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

namespace Combtrail {
namespace {
using engine::Object;
using engine::Vector2;
using L = LayoutKit;
using Look = CombtrailLook;

constexpr float kTileSize = 1.0f;
// Five rows 0.95 apart span 4 * 0.95 = 3.8 units between the centres of the first and last row.
// The fitHeight of 6.9 in Build leaves room around that, so a change of the row count has to be
// checked against it.
constexpr int kRows = 5;
constexpr int kCols = 8;

// The recipe the grid gets for its tiles. The sprite goes on before TileScript, whose OnCreate
// looks up the SpriteRenderer on the same object and would otherwise keep an empty reference.
engine::Template TileTemplate() {
    return {"Tile", [](Object& root) {
                L::WorldSprite(&root, "sprites/combtrail/box_inactive.svg", {kTileSize * 1.02f, kTileSize * 1.12f}, 0);
                root.AddComponent<TileScript>();
            }};
}

// The way each arrow points, from the board's geometry: rows 0.95 apart, odd rows half a tile over.
float ArrowAngle(Directions d) {
    // A neighbour in the next row sits half a tile aside and 0.95 up or down, so atan2 gives about
    // 62.2 degrees for TopRight, 117.8 for TopLeft, and the same angles negated for the bottom
    // pair; 57.2958 turns radians into degrees. Right is 0, so the arrow picture has to point
    // right when unrotated.
    const float dy = 1.0f - 0.05f;
    switch (d) {
        case Directions::TopLeft: return std::atan2(dy, -0.5f) * 57.2958f;
        case Directions::TopRight: return std::atan2(dy, 0.5f) * 57.2958f;
        case Directions::Left: return 180.0f;
        case Directions::Right: return 0.0f;
        case Directions::BottomLeft: return std::atan2(-dy, -0.5f) * 57.2958f;
        case Directions::BottomRight: return std::atan2(-dy, 0.5f) * 57.2958f;
    }
    // Reached only by a value outside the six directions, which all return above.
    return 0;
}

// The tutorial popup sits between the board and the bottom bar (which takes the lowest 280 px):
// its top edge (from the bottom of the screen) and its height. A short screen (4:3) gets a lower
// one, so the board keeps more of the height.
struct TutorialPlace {
    float top, height;
};
TutorialPlace TutorialPopup(float screenHeight) {
    return screenHeight < 1700 ? TutorialPlace{600, 310} : TutorialPlace{745, 400};
}

void BuildArrows(engine::Engine& e, GameManager& gm, float pixelsPerUnit) {
    Object* arrows = e.CreateObject("Arrows");
    // A finger-sized touch area round each arrow on every screen; where two reach over each other
    // the nearer arrow takes the touch.
    const float touch = std::max(0.85f, engine::UiLayout::kMinTouchSize / pixelsPerUnit);
    for (Directions d : kAllDirections) {
        Object* a = e.CreateObject(std::string(DirectionNames::Name(d)), arrows);
        Object* glow = e.CreateObject("Highlighter", a);
        L::WorldSprite(glow, "sprites/combtrail/arrow_glow.svg", {1.25f, 1.25f}, 9);
        glow->SetActive(false);
        Object* pointer = e.CreateObject("Pointer", a);
        L::WorldSprite(pointer, "sprites/combtrail/arrow.svg", {0.7f, 0.7f}, 10);
        pointer->SetLocalRotation(ArrowAngle(d));
        a->AddComponent<engine::BoxCollider2D>()->size = {touch, touch};
        auto* arrow = a->AddComponent<DirectionalArrows>();
        arrow->myDirection = d;
        arrow->myHighlighter = glow;
        gm.arrows[static_cast<std::size_t>(d)] = arrow;
        a->SetActive(false);
    }
}

Object* Panel(Object* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
    return &L::Picture(parent, name, "sprites/combtrail/bar_panel.svg", anchor, pos, size)->object();
}

void BuildInterface(engine::Engine& e, UIManager& ui, GameManager& gm, DemoManager& demo) {
    Object* canvas = L::Canvas(e, "Canvas");
    auto* game = &gm;
    auto* uim = &ui;

    // Top bar: home, the honey count, replay; the level's number under it.
    Object* top = L::Box(canvas, "TopBar", {0.5f, 1.0f}, {0, -130}, {1080, 200});
    Look::Button(top, "HomeBtn", "sprites/ui/button_round.svg", {0.5f, 0.5f}, {-420, 0}, {150, 150}, "", [uim] { uim->GoToHomeScreen(); }, 0,
                 "sprites/ui/icon_home.svg");
    Object* honey = Panel(top, "HoneyBox", {0.5f, 0.5f}, {0, 0}, {380, 150});
    L::Picture(honey, "Bottle", "sprites/combtrail/honey_bottle.svg", {0.0f, 0.5f}, {82, 4}, {110, 130});
    ui.honeyCountUI = L::Label(honey, "HoneyCount", "0", {0.5f, 0.5f}, {50, 2}, {220, 110}, 80, Look::kCream, Look::kCaptionFont);
    Look::Button(top, "ReplayBtn", "sprites/ui/button_round.svg", {0.5f, 0.5f}, {420, 0}, {150, 150}, "", [uim] { uim->ReplayClicked(); }, 0,
                 "sprites/ui/icon_restart.svg");
    ui.levelTitle = L::Label(canvas, "LevelTitle", "", {0.5f, 1.0f}, {0, -300}, {900, 90}, 64, Look::kHoney, Look::kTitleFont);

    // Bottom bar: undo and hint.
    Object* bottom = L::Box(canvas, "BottomBar", {0.5f, 0.0f}, {0, 160}, {1080, 240});
    engine::ButtonKey::Bind(Look::Button(bottom, "UndoBtn", "sprites/ui/button_round.svg", {0.5f, 0.5f}, {-300, 20}, {170, 170}, "",
                                         [game] { game->Undo(); }, 0, "sprites/ui/icon_undo.svg"),
                            engine::Key::U);
    L::Label(bottom, "UndoCaption", "UNDO", {0.5f, 0.5f}, {-300, -92}, {240, 50}, 36, Look::kCream, Look::kCaptionFont);
    ui.hintButton = Look::Button(bottom, "HintBtn", "sprites/ui/button_round.svg", {0.5f, 0.5f}, {300, 20}, {170, 170}, "",
                                 [game] { game->Hint(); }, 0, "sprites/ui/icon_hint.svg");
    engine::ButtonKey::Bind(ui.hintButton.Get(), engine::Key::H);
    ui.hintCaption = L::Label(bottom, "HintCaption", "HINT", {0.5f, 0.5f}, {300, -92}, {240, 50}, 36, Look::kCream, Look::kCaptionFont);

    // The tutorial popup, between the board and the bottom bar; it never takes a touch.
    const TutorialPlace place = TutorialPopup(engine::Camera::ScreenHeight());
    Object* demoPopup = &L::Picture(canvas, "DemoPopup", "sprites/combtrail/speech_panel.svg", {0.5f, 0.0f},
                                    {0, place.top - place.height / 2}, {1010, place.height})->object();
    auto* demoText = L::Label(demoPopup, "DemoText", "", {0.5f, 0.5f}, {0, -4}, {920, place.height - 50}, 34, Look::kInk, L::kBold);
    demoText->wrap = true;
    demoPopup->SetActive(false);
    demo.demoPopup = demoPopup;
    demo.demoText = demoText;

    // While the solution plays, a cover takes every touch; only its banner shows, over the bottom
    // buttons it puts out of reach (and clear of the popups).
    Object* film = L::Stretch(canvas, "NonClickableFilm");
    auto* filmImg = film->AddComponent<engine::Image>();
    filmImg->color = engine::Color::Clear();
    filmImg->raycastTarget = true;
    Object* banner = Panel(film, "Banner", {0.5f, 0.0f}, {0, 150}, {1000, 260});
    L::Label(banner, "Text", "Watch the bee!", {0.5f, 0.5f}, {0, 4}, {900, 150}, 72, Look::kCream, Look::kCaptionFont);
    film->SetActive(false);
    ui.nonClickableFilm = film;

    // Hint popup and its sister for a player short of honey.
    const PopupLook popups = Look::Popups();
    Object* hint = Popups::Frame(canvas, popups, "HintPopup", {900, 760}, "HINT");
    Popups::Message(hint, popups, Look::Message("Watch the bee solve this level?\nIt costs 5 honey bottles.", -40, 900));
    L::Picture(Popups::PanelOf(hint), "Bottle", "sprites/combtrail/honey_bottle.svg", {0.5f, 1.0f}, {0, -235}, {130, 150});
    Popups::YesNo(hint, popups, Popups::Yes([game] { game->TakeHint(); }, true));
    ui.hintPopup = hint;

    ui.notEnoughHoneyPopup =
        Popups::Notice(canvas, popups, "NotEnoughHoneyPopup", {900, 660}, "NO HONEY",
                       Look::Message("A hint needs 10 honey bottles.\nWin a level to earn 10!", 40, 900),
                       {"OkBtn", Popups::kOrange, "OK"}, {400, 120}, 50);

    // Loss popup.
    ui.GameLooseUI = Popups::Loss(canvas, popups, "STUCK!", Look::Message("No way on, and some boxes\nstill hold honey.", 150, 900), -50,
                                  [game] { game->Undo(); }, [uim] { uim->ReplayClicked(); },
                                  {"HomeBtn", Popups::kBlue, "HOME", [uim] { uim->GoToHomeScreen(); }});

    // Win popup.
    Object* win = Popups::Frame(canvas, popups, "GameWinPopup", {900, 1100}, "WELL DONE!");
    Object* wp = Popups::PanelOf(win);
    L::Picture(wp, "Bottle", "sprites/combtrail/honey_bottle.svg", {0.5f, 1.0f}, {0, -330}, {190, 230});
    ui.winText = L::Label(wp, "WinText", "", {0.5f, 0.5f}, {0, 10}, {800, 200}, 46, Look::kInk, L::kBold);
    Popups::WinButtons(win, popups, [uim] { uim->NextClicked(); }, [uim] { uim->ReplayClicked(); },
                       {"HomeBtn", Popups::kBlue, "HOME", [uim] { uim->GoToHomeScreen(); }});
    ui.GameWinUI = win;

    // The quit popup comes last: the back key opens it over whatever is shown.
    ui.quitPopup = Popups::Question(canvas, popups, "QuitPopup", {900, 700}, "LEAVE LEVEL?",
                                    Look::Message("Go back to the menu?\nThis level starts over.", 40, 900),
                                    Popups::Yes([uim] { uim->GoToHomeScreen(); }));
}
}  // namespace

void PlayScreen::Build(engine::Engine& e) {
    // The board's middle: half a tile right of the grid's centre line (odd rows lean right).
    const float boardX = 0.25f * kTileSize;
    const float boardY = 0.1f;
    // The board sits in the middle of the room the interface leaves it: under the top bar and the
    // level's title, over the tutorial popup and the bottom bar (reference pixels, top down).
    const float screenHeight = engine::Camera::ScreenHeight();
    constexpr float kTopTaken = 350;
    const float kBottomTaken = TutorialPopup(screenHeight).top + 10;
    const float boardFromTop = kTopTaken + (screenHeight - kTopTaken - kBottomTaken) / 2;
    Object* cam = e.CreateObject("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = kOrthographicSize;
    // The board (five rows, with room around them) keeps to that room: a screen shorter than 9:16
    // shows the world smaller; the world keeps the screen's width on any other.
    camera->keepWidth = true;
    camera->reservedHeight = kTopTaken + kBottomTaken;
    // Five rows of boxes, 4.92 units from the top row's edge to the bottom row's, and a little room.
    camera->fitHeight = 5.4f;
    const float cameraY = boardY - (screenHeight / 2 - boardFromTop) / camera->PixelsPerUnit();
    cam->SetPosition({boardX, cameraY, -10});
    camera->backgroundColor = Look::kAmber;
    cam->AddComponent<CameraScript>();

    // Tall enough for the tallest screens (960 x 2200); the picture's middle holds what matters.
    L::Backdrop(e, "sprites/combtrail/background_play.svg", 960.0f / 2200.0f);

    Object* board = e.CreateObject("Board");
    auto* grid = board->AddComponent<GridManager>();
    grid->rows = kRows;
    grid->cols = kCols;
    grid->tileSize = kTileSize;
    grid->referenceTile = TileTemplate();
    grid->inactiveTileImg = "sprites/combtrail/box_inactive.svg";
    grid->normanTileImg = "sprites/combtrail/box_honey.svg";
    grid->filledTileImg = "sprites/combtrail/box_visited.svg";

    Object* lm = e.CreateObject("LevelManager");
    auto* levels = lm->AddComponent<LevelManager>();
    levels->gridManager = grid;
    grid->levelManager = levels;

    Object* beeObj = e.CreateObject("Bee");
    auto* bee = beeObj->AddComponent<Bee>();
    Object* body = e.CreateObject("Body", beeObj);
    L::WorldSprite(body, "sprites/combtrail/bee.svg", {0.95f, 0.95f}, 20);
    bee->body = body;

    e.CreateObject("TapDispatcher")->AddComponent<engine::TapDispatcher>();

    Object* gmObj = e.CreateObject("GameManager");
    auto* gm = gmObj->AddComponent<GameManager>();
    auto* demo = gmObj->AddComponent<DemoManager>();
    gm->gridManager = grid;
    gm->bee = bee;
    Object* audio = e.CreateObject("AudioPlayer");
    gm->audioPlayer = audio->AddComponent<engine::AudioSource>();
    gm->winSound = "audio/combtrail_win.wav";
    gm->popupSound = "audio/combtrail_popup.wav";
    gm->clickSound = "audio/combtrail_click.wav";
    gm->rewardAd = e.CreateObject("RewardedAd")->AddComponent<engine::RewardedAd>();
    BuildArrows(e, *gm, camera->PixelsPerUnit());
    e.CreateObject("KeyboardPlay")->AddComponent<KeyboardPlay>();
    e.CreateObject("ScreenName")->AddComponent<engine::ScreenName>()->describe = [] {
        return "Combtrail, level " + std::to_string(GameManager::SelectedLevel()) + ", " + std::to_string(GameManager::HoneyCount()) +
               " honey";
    };

    Object* uiObj = e.CreateObject("UIManager");
    auto* ui = uiObj->AddComponent<UIManager>();
    BuildInterface(e, *ui, *gm, *demo);
}

}  // namespace Combtrail
