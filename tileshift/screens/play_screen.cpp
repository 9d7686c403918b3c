/*
 * Builds the play screen in code: the camera, the board's backing, a controller object with the
 * game's components, and the canvas. Build adds the components first, then BuildInterface makes
 * the bars and the congratulation screen and stores the parts that change in GameScript's
 * references, through which the game later updates them. The grid isn't made here: Grid only
 * returns a template and a position, which GameScript keeps in gridTemplates. Camera, backing and
 * grids take their size and place from the same BoardView formula, so they have to change
 * together.
 */
#include "tileshift/screens/play_screen.h"

#include "common/layout_kit.h"
#include "platform/audio/audio_source.h"
#include "platform/store/storage.h"
#include "platform/physics/collider2d.h"
#include "platform/services/rewarded_ad.h"
#include "platform/ui/button.h"
#include "platform/video/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_name.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "tileshift/game_constants.h"
#include "tileshift/keyboard_play.h"
#include "tileshift/rules/board_view.h"
#include "tileshift/stopwatch.h"
#include "tileshift/screens/tileshift_look.h"
#include "tileshift/tile_script.h"

namespace Tileshift {
namespace {
using engine::Color;
using engine::Object;
using engine::Vector2;
using L = LayoutKit;
using Look = TileshiftLook;

// A pill with an icon and a label, for the timer and the best time.
engine::Text* Pill(Object* parent, const std::string& name, const std::string& icon, float x, float y) {
    // The caller gets only the label back, since the box and the icon don't change after this.
    Object* box = &L::Picture(parent, name, "sprites/tileshift/pill.svg", {0.5f, 1.0f}, {x, y}, {440, 104})->object();
    L::Picture(box, "Icon", icon, {0.0f, 0.5f}, {62, 0}, {74, 74});
    // The label starts clear of the icon (25 to 99 px from the pill's left) and keeps to the pill's right end.
    return L::Label(box, "Value", "", {0.5f, 0.5f}, {47, 2}, {316, 90}, 40, Color::White(), L::kBold);
}

// The bars keep to the top and bottom edges and stay small enough that the board fits between them
// from 4:3 to 21:9 screens (the board sits at the middle of the world, which the camera centres).
void BuildInterface(engine::Engine& e, GameScript& gs) {
    Object* canvas = L::Canvas(e, "Canvas");
    GameScript* game = &gs;

    // Top bar: home, the picture's name, shuffle; then the timer and the best time.
    Object* top = L::Box(canvas, "TopBar", {0.5f, 1.0f}, {0, -PlayScreen::kTopTaken / 2}, {1080, PlayScreen::kTopTaken});
    L::MakeButton(top, "HomeBtn", "sprites/ui/button_round.svg", {0.0f, 1.0f}, {86, -76}, {120, 120}, "",
                  [game] { game->GoToHomeScreen(); }, 0, "sprites/ui/icon_home.svg");
    L::MakeButton(top, "ShuffleBtn", "sprites/ui/button_round.svg", {1.0f, 1.0f}, {-86, -76}, {120, 120}, "",
                  [game] { game->Shuffle(); }, 0, "sprites/ui/icon_restart.svg");
    // The round buttons each cover 26 to 146 px from their side of the 1080 px bar, which leaves
    // 788 px between them for this 780 px label.
    gs.celebName = L::Label(top, "CelebName", "", {0.5f, 1.0f}, {0, -76}, {780, 100}, 56, Look::kGold);
    // The pills cover 15 to 455 px on either side of the middle and 142 to 246 px from the top,
    // which is 6 px below the round buttons.
    gs.bestScore = Pill(top, "BestBox", "sprites/tileshift/icon_trophy.svg", 235, -194);
    gs.bestScore->fontSize = 36;
    engine::Text* clock = Pill(top, "TimeBox", "sprites/tileshift/icon_clock.svg", -235, -194);
    clock->fontSize = 50;
    clock->text = "00:00";
    // The clock label is handed to the Stopwatch on the same object as GameScript, so that
    // component has to be there before this runs. Otherwise the label would stay at "00:00".
    if (auto* sw = gs.object().GetComponent<Stopwatch>()) sw->timeText = clock;

    // Bottom: the whole picture to copy, and how to play.
    Object* bottom = L::Box(canvas, "BottomPart", {0.5f, 0.0f}, {0, PlayScreen::kBottomTaken / 2}, {1080, PlayScreen::kBottomTaken});
    Object* frame = &L::Picture(bottom, "RefFrame", "sprites/tileshift/frame.svg", {0.5f, 0.5f}, {-320, 0}, {260, 260})->object();
    // The picture is 24 px smaller than its frame, so 12 px of the frame shows on each side.
    gs.celebRefImage = L::Picture(frame, "RefImage", "", {0.5f, 0.5f}, {0, 0}, {236, 236});
    L::Label(bottom, "RefCaption", "THE PICTURE", {0.5f, 0.5f}, {130, 56}, {600, 64}, 40, Look::kGold);
    L::Label(bottom, "Hint", "Tap a piece next to the gap\nto slide it in.\nKeys: the arrows slide a piece.", {0.5f, 0.5f}, {130, -60}, {600, 150}, 34,
             Color::White(), L::kBold);

    // The congratulation screen, over everything, shown a second after the picture is complete.
    Object* congrats = L::Stretch(canvas, "CongratsUI");
    congrats->AddComponent<engine::AnnouncedPanel>();
    auto* cover = congrats->AddComponent<engine::Image>();
    // Clear because the backdrop below draws the background; this image is here only to catch
    // touches.
    cover->color = Color::Clear();
    cover->raycastTarget = true;  // nothing under it takes a touch
    L::Backdrop(congrats, "sprites/tileshift/background_play.svg");
    L::Picture(congrats, "Confetti", "sprites/tileshift/confetti.svg", {0.5f, 1.0f}, {0, -260}, {1080, 520});
    L::Label(congrats, "Title", "WELL DONE!", {0.5f, 1.0f}, {0, -165}, {1000, 150}, 110, Look::kGold, Look::kCheerFont);
    Object* times = &L::Picture(congrats, "Times", "sprites/ui/panel_small.svg", {0.5f, 1.0f}, {0, -440}, {920, 260})->object();
    L::Label(times, "YourTimeCaption", "YOUR TIME", {0.5f, 0.5f}, {-215, 40}, {400, 60}, 38, Look::kInk, L::kBold);
    gs.playerTimeUI = L::Label(times, "PlayerTime", "", {0.5f, 0.5f}, {-215, -40}, {400, 90}, 60, Look::kInk, L::kBold);
    L::Label(times, "BestTimeCaption", "BEST TIME", {0.5f, 0.5f}, {215, 40}, {400, 60}, 38, Look::kInk, L::kBold);
    gs.bestTimeUI = L::Label(times, "BestTime", "", {0.5f, 0.5f}, {215, -40}, {400, 90}, 60, Look::kInk, L::kBold);
    // Hung on the panel's top right corner, the badge reaches 65 px past its right edge and 95 px
    // above it. The 920 px panel leaves 80 px at each side of a 1080 px canvas, so 15 px remain.
    Object* badge = &L::Picture(times, "NewHighScore", "sprites/ui/badge_new_best.svg", {1.0f, 1.0f}, {-20, 10}, {170, 170})->object();
    badge->SetActive(false);
    gs.newHighScoreObj = badge;

    // The next picture, just below the middle, and its button at the bottom.
    Object* next = L::Stretch(congrats, "BottomPart");
    L::Label(next, "NextCaption", "NEXT PICTURE", {0.5f, 0.5f}, {0, 130}, {900, 60}, 44, Color::White());
    Object* nextFrame = &L::Picture(next, "NextFrame", "sprites/tileshift/frame.svg", {0.5f, 0.5f}, {0, -100}, {400, 400})->object();
    gs.nextLevelImage = L::Picture(nextFrame, "NextImage", "", {0.5f, 0.5f}, {0, 0}, {364, 364});
    gs.nextLevelName = L::Label(next, "NextName", "", {0.5f, 0.5f}, {0, -345}, {900, 70}, 52, Look::kGold);
    L::MakeButton(next, "NextBtn", "sprites/ui/button_green.svg", {0.5f, 0.0f}, {200, 160}, {520, 150}, "PLAY NEXT",
                  [game] { game->NextLevel(); }, 56);
    // This part and newGame below are alternatives for the same area: a next picture, or none
    // left. This one starts active and the other hidden, and GameScript holds a reference to each.
    gs.bottomPart = next;

    // After the last picture: start over from the first.
    Object* newGame = L::Stretch(congrats, "NewGame");
    L::Picture(newGame, "Trophy", "sprites/tileshift/icon_trophy.svg", {0.5f, 0.5f}, {0, 90}, {320, 320});
    L::Label(newGame, "AllDone", "Every picture is complete!\nTry to beat your best times.", {0.5f, 0.5f}, {0, -190}, {960, 200},
             48, Color::White());
    engine::Engine* en = &e;
    L::MakeButton(newGame, "NewGameBtn", "sprites/ui/button_green.svg", {0.5f, 0.0f}, {200, 160}, {520, 150}, "NEW GAME",
                  [en] {
                      // The level is stored before the reload so that the screen starts again from
                      // level 1. Nothing else is written here, so this handler leaves unlocked
                      // levels and best times as they are.
                      engine::Storage::SetInt(GameConstants::selected_level, 1);
                      en->Reload();
                  },
                  56);
    newGame->SetActive(false);
    gs.newGameBtn = newGame;

    // A child of the whole congratulation screen, so it stays whichever of the two parts is shown.
    // It covers 470 to 110 px left of the middle, and both green buttons start 60 px left of it,
    // which leaves 50 px between.
    L::MakeButton(congrats, "MenuBtn", "sprites/ui/button_blue.svg", {0.5f, 0.0f}, {-290, 160}, {360, 150}, "MENU",
                  [game] { game->GoToHomeScreen(); }, 52);
    congrats->SetActive(false);
    gs.congratsUI = congrats;
}
}  // namespace

// Gives the world y of the middle of the space between the two bars. The sum comes down to
// (kBottomTaken - kTopTaken) / 2 in pixels, turned into world units: bars of equal height give 0,
// and a taller top bar gives a negative y, which moves the board down.
float PlayScreen::BoardCentreY() {
    const float h = engine::Camera::ScreenHeight();
    const float size = BoardView::OrthographicSize(h / engine::Camera::ScreenWidth());
    // The camera shows 2 * size world units over the screen's height. At 1080 x 1920 the aspect is
    // 1.78, so size is 5.6 and a unit is 1920 / 11.2, about 171 px.
    const float pixelsPerUnit = h / (2 * size);
    const float fromTop = kTopTaken + (h - kTopTaken - kBottomTaken) / 2;
    return (h / 2 - fromTop) / pixelsPerUnit;
}

GameScript::GridTemplate PlayScreen::Grid(int cells, float spacing) {
    GameScript::GridTemplate t;
    // Worked out now, when the template is put together, and not when the grid is made from it.
    t.position = {0, BoardCentreY(), 0};
    // The function runs after Grid has returned, so it has to hold cells and spacing by value.
    t.shape = {"Grid" + std::to_string(cells), [cells, spacing](Object& root) {
                   engine::Engine& e = root.engine();
                   // The distance from the first column to the grid's middle, in cells: 1 for
                   // three cells a row, 1.5 for four. Subtracting it centres the grid on its root.
                   const float half = (cells - 1) / 2.0f;
                   for (int k = 0; k < cells * cells; ++k) {
                       const int row = k / cells, col = k % cells;
                       Object* cell = e.CreateObject(std::to_string(k + 1), &root);
                       // Cells run left to right from the top row, and y grows upwards, hence half
                       // - row. With three cells a row, k = 5 is row 1, column 2: the cell named
                       // "6", one spacing right of the middle and level with it.
                       cell->SetLocalPosition({(col - half) * spacing, (half - row) * spacing, 0});
                       // Plates are 0.02 smaller than the spacing, which leaves a thin line
                       // between tiles. The square on top is 0.1 smaller, so 0.04 of the plate
                       // shows as a rim on each side.
                       auto* plate = L::WorldSprite(cell, "sprites/tileshift/tile_plate.svg", {spacing - 0.02f, spacing - 0.02f}, 2);
                       Object* square = e.CreateObject("Square", cell);
                       L::WorldSprite(square, "", {spacing - 0.1f, spacing - 0.1f}, 3);
                       // The last cell gets neither a TileScript nor a collider, so it has no tile
                       // number and nothing to tap. The others are numbered 1 to 8 on the small
                       // grid and 1 to 15 on the large one.
                       if (k + 1 < cells * cells) {
                           cell->AddComponent<TileScript>()->number = k + 1;
                           // The full spacing, a little more than the plate, so neighbouring
                           // colliders meet and a tap on the line between two tiles isn't lost.
                           cell->AddComponent<engine::BoxCollider2D>()->size = {spacing, spacing};
                       } else {
                           // The empty cell: its piece appears when the picture is complete.
                           plate->SetEnabled(false);
                           square->SetActive(false);
                       }
                   }
               }};
    return t;
}

void PlayScreen::Build(engine::Engine& e) {
    Object* cam = e.CreateObject("MainCamera");
    cam->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    // Has to be the formula BoardCentreY uses, or the board would no longer sit midway between the
    // bars.
    camera->orthographicSize = BoardView::OrthographicSize(engine::Camera::ScreenHeight() / engine::Camera::ScreenWidth());
    camera->backgroundColor = Look::kDeepBlue;

    L::Backdrop(e, "sprites/tileshift/background_play.svg");

    // The board's backing, hidden when the picture is complete so the picture stands alone.
    Object* backing = e.CreateObject("BoardBacking");
    backing->SetPosition({0, BoardCentreY(), 0});
    // Three small cells and a margin of 0.11 on each side. The one backing serves both grids, so 4
    // * kLargeSpacing has to fit within it too.
    const float side = 3 * kSmallSpacing + 0.22f;
    L::WorldSprite(backing, "sprites/tileshift/board_back.svg", {side, side}, 0);

    Object* controller = e.CreateObject("GameScript");
    controller->AddComponent<Stopwatch>();
    auto* gs = controller->AddComponent<GameScript>();
    controller->AddComponent<KeyboardPlay>();
    // The canvas's name for a screen reader: the picture and the running time.
    engine::Ref<GameScript> game = gs;
    // Put together afresh on each call, with parts that are still empty left out: before the
    // picture's name is set, a clock at 00:07 gives "Tileshift, time 00:07".
    controller->AddComponent<engine::ScreenName>()->describe = [game]() -> std::string {
        std::string s = "Tileshift";
        if (!game) return s;
        if (game->celebName && !game->celebName->text.empty()) s += ", " + game->celebName->text;
        auto* watch = game->object().GetComponent<Stopwatch>();
        if (watch && watch->timeText && !watch->timeText->text.empty()) s += ", time " + watch->timeText->text;
        return s;
    };
    // The order matters, as LevelTable::GridIndex gives positions in this list: level 5 gives 0,
    // the 3 x 3 grid, and level 6 gives 1, the 4 x 4 grid.
    gs->gridTemplates = {Grid(3, kSmallSpacing), Grid(4, kLargeSpacing)};
    gs->imagesToApply = CelebImage::Shipped();
    gs->sound = controller->AddComponent<engine::AudioSource>();
    gs->slidingAudio = "audio/tile_slide.wav";
    gs->completeAudio = "audio/coin.wav";
    gs->rewardAd = controller->AddComponent<engine::RewardedAd>();
    gs->semiTransparentBg = backing;
    // Comes after the components are added, because it looks up the Stopwatch through gs.
    BuildInterface(e, *gs);
}

}  // namespace Tileshift
