/*
 * Assembles the play screen in code: Build makes the camera, loads the board, creates the
 * controllers and the tutorial, then has BuildInterface create the bars, panels and popups. The
 * controllers meet through fields set here, with GameManager holding the grid, board, solution and
 * tutorial, and UIManager the labels and popups it works on. Button callbacks lead back into those
 * two. If the board can't be loaded, the failure is reported and the rest is still built around an
 * empty grid.
 */
#include "heistgrid/screens/play_screen.h"

#include <cmath>

#include "common/layout_kit.h"
#include "common/popups.h"
#include "common/rate_us.h"
#include "heistgrid/character_movement.h"
#include "heistgrid/demo_manager.h"
#include "heistgrid/game_manager.h"
#include "heistgrid/input_manager.h"
#include "heistgrid/level_manager.h"
#include "heistgrid/level_title.h"
#include "heistgrid/rules/board_shape.h"
#include "heistgrid/keyboard_play.h"
#include "platform/ui/button_key.h"
#include "platform/ui/screen_name.h"
#include "heistgrid/rules/tutorial_hand_table.h"
#include "heistgrid/screens/heistgrid_look.h"
#include "heistgrid/screens/piece_templates.h"
#include "heistgrid/solution.h"
#include "heistgrid/swipe_detection.h"
#include "heistgrid/tile_script.h"
#include "heistgrid/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/content.h"
#include "platform/core/content_faults.h"
#include "platform/services/rewarded_ad.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/video/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"

namespace Heistgrid {
namespace {
using engine::Color;
using engine::Object;
using engine::Vector2;
using L = LayoutKit;
using Look = HeistgridLook;
constexpr float kPi = 3.14159265f;

// Gives no value after reporting either failure, an unreadable file or text that doesn't parse, so
// the caller just tests the result and reports nothing itself.
std::optional<BoardShape> LoadBoard() {
    std::string error;
    auto text = engine::Content::ReadText("heistgrid/board.txt", error);
    const char* const unplayable = "The board could not be loaded.";
    if (!text) {
        engine::ContentFaults::ReportUnplayable(error, unplayable);
        return std::nullopt;
    }
    auto board = BoardShape::Parse(*text, error);
    if (!board) engine::ContentFaults::ReportUnplayable("content/heistgrid/board.txt: " + error, unplayable);
    return board;
}

// Builds a tree of grid, rows and tiles in which the names are data: TileScript reads its row from
// the parent's name and its column from its own. Both count from 1.
Object* BuildBoard(engine::Engine& e, const BoardShape& board) {
    Object* grid = e.CreateObject("Grid");
    for (int r = 1; r <= board.Rows(); ++r) {
        Object* row = e.CreateObject(std::to_string(r), grid);
        for (int c = 1; c <= board.Columns(); ++c) {
            // A gap in the shape makes no object, yet the tiles after it keep their true column
            // numbers, because the name comes from c and not from a running count.
            if (!board.HasTile(r, c)) continue;
            Object* tile = e.CreateObject(std::to_string(c), row);
            tile->SetPosition(PlayScreen::TilePosition(r, c, board.Rows(), board.Columns()));
            L::WorldSprite(tile, "sprites/heistgrid/tile.svg", {PieceTemplates::kTileSize, PieceTemplates::kTileSize}, 0);
            auto* script = tile->AddComponent<TileScript>();
            // The lit picture lies one sorting step above the plain tile and stays hidden until
            // TileScript::TurnGrey switches it on.
            Object* lit = e.CreateObject("Lit", tile);
            L::WorldSprite(lit, "sprites/heistgrid/tile_lit.svg", {PieceTemplates::kTileSize, PieceTemplates::kTileSize}, 1);
            lit->SetActive(false);
            script->highlight = lit;
        }
    }
    return grid;
}

// The pointing hand: for each tutorial step a looping gesture from the character's tile in the
// swipe's direction, fingertip first.
void HandAnimations(engine::Animator& hand, const BoardShape& board) {
    std::string error;
    auto text = engine::Content::ReadText("heistgrid/tutorial_hand.txt", error);
    std::optional<TutorialHandTable> table;
    if (text) table = TutorialHandTable::Parse(*text, error);
    if (!table) {
        // A read error is passed on as it is, while a parse error gets the file's path in front.
        // Unlike a bad board, this is not reported as unplayable: the hand is merely left without
        // clips.
        engine::ContentFaults::Report(text ? "content/heistgrid/tutorial_hand.txt: " + error : error);
        return;
    }
    for (int step = 1; step <= TutorialHandTable::kSteps; ++step) {
        const auto& g = table->Step(step);
        engine::Vector3 from = PlayScreen::TilePosition(g.at[0], g.at[1], board.Rows(), board.Columns());
        const engine::Vector3 way = CharacterMovement::DirectionToVector(g.direction);
        const Vector2 dir{way.x, way.y};
        engine::Animator::Clip clip;
        clip.duration = 1.5f;
        // Start and direction are copied into the clip, because the table and the board passed in
        // may be gone when it plays.
        clip.pose = [from, dir](Object& o, float t) {
            // Fingertip sits at (0.15, 0.08) of the picture from its top left: offset the centre so
            // the tip, not the middle, touches the character.
            const Vector2 tipToCentre{0.35f, -0.42f};
            // The hand waits 0.25 s, then travels for 0.6 s; the clamp holds it at the start
            // before and at the end after. At t = 0.55 it is halfway.
            float travel = std::clamp((t - 0.25f) / 0.6f, 0.0f, 1.0f);
            // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time
            // exactly half.
            travel = travel * travel * (3 - 2 * travel);
            // Shrinks from 1.0 to 0.8 during the wait, like a finger pressing down, passing 0.9 at
            // t = 0.125. The cosine ends at 0.8, so the switch to the constant doesn't show.
            float press = t < 0.25f ? 0.9f + 0.1f * std::cos(t / 0.25f * kPi) : 0.8f;
            // Fades in over 0.15 s, is solid until 1.15 and gone by 1.4; the max keeps alpha from
            // turning negative in the last 0.1 s of the clip.
            float alpha = t < 0.15f ? t / 0.15f : (t > 1.15f ? std::max(0.0f, 1 - (t - 1.15f) / 0.25f) : 1.0f);
            Vector2 tip{from.x + dir.x * 1.6f * travel, from.y + dir.y * 1.6f * travel};
            // World position, since the tile positions are in world units and the parent is scaled
            // and shifted. The offset counts on a picture one world unit wide: 0.5 - 0.15 = 0.35
            // across, and 0.5 - 0.08 = 0.42 down.
            o.SetPosition({tip.x + tipToCentre.x, tip.y + tipToCentre.y, 0});
            o.SetLocalScale({press, press, 1});
            if (auto* sr = o.GetComponent<engine::SpriteRenderer>()) sr->color.a = alpha;
        };
        // Clips are named by step number, "1" for the first, so whoever plays one has to ask for
        // it by that text.
        hand.AddClip(std::to_string(step), clip);
    }
}

// Hand and hint box both start hidden, and DemoManager receives the hand's animator and the box.
// It needs a loaded board, whose row and column counts place the hand.
Object* BuildTutorial(engine::Engine& e, const BoardShape& board) {
    Object* demo = e.CreateObject("Demo");
    demo->SetPosition({0, PlayScreen::kBoardCentreY, 0});
    // The hint box's places are given in the tutorial's own units; at this scale all of them fit the view.
    demo->SetLocalScale({0.4f, 0.4f, 1});
    auto* dm = demo->AddComponent<DemoManager>();

    Object* hand = e.CreateObject("Hand", demo);
    L::WorldSprite(hand, "sprites/heistgrid/hand.svg", {2.5f, 2.5f}, 50);  // 1 world unit under the parent's scale
    auto* anim = hand->AddComponent<engine::Animator>();
    HandAnimations(*anim, board);
    hand->SetActive(false);
    dm->handAnimator = anim;

    Object* box = e.CreateObject("HintBox", demo);
    // The box lies at 45, its text at 46 and the hand at 50, so the hand passes over the hint and
    // the whole tutorial over the pieces.
    L::WorldSprite(box, "sprites/heistgrid/hint_box.svg", {4.4f, 2.2f}, 45);
    Object* caption = e.CreateObject("text", box);
    caption->SetLocalPosition({0, 0.12f, 0});
    auto* rt = caption->AddComponent<engine::RectTransform>();
    rt->size = {3.8f, 1.2f};
    auto* t = caption->AddComponent<engine::Text>();
    t->text = "Hint ";
    t->fontSize = 0.34f;  // world units: the parent's scale does not reach label sizes
    t->color = Look::kInk;
    t->font = LayoutKit::kBold;
    t->sortingOrder = 46;
    box->SetActive(false);
    dm->hintBox = box;
    return demo;
}

// Hands the number's label back through `value`, which must not be null, and returns the box
// around it. The caption hangs from the top edge and the number stands on the bottom edge.
Object* StepCounter(Object* parent, const std::string& name, const std::string& caption, float x, engine::Text** value) {
    Object* box = &L::Picture(parent, name, "sprites/ui/panel_small.svg", {0.5f, 0.5f}, {x, 0}, {300, 200})->object();
    L::Label(box, "Caption", caption, {0.5f, 1.0f}, {0, -40}, {280, 60}, 38, Color::White());
    *value = L::Label(box, "Value", "0", {0.5f, 0.0f}, {0, 68}, {280, 100}, 76, Look::kInk, LayoutKit::kBold);
    return box;
}

// Fills the fields of UIManager and the rating popup of GameManager as it creates the objects. The
// order of creation matters here, both for what draws on top and for buttons that need a popup to
// exist before they can open it.
void BuildInterface(engine::Engine& e, UIManager& ui, GameManager& gm, Object* rateUsHolder) {
    Object* canvas = L::Canvas(e, "Canvas");
    // The callbacks run after this function has returned, so they copy these pointers instead of
    // capturing the reference parameters.
    auto* game = &gm;
    auto* uim = &ui;

    // Top bar: pause, the two counters, restart.
    Object* top = L::Box(canvas, "TopBar", {0.5f, 1.0f}, {0, -170}, {1080, 260});
    engine::Text* steps = nullptr;
    engine::Text* target = nullptr;
    StepCounter(top, "StepsBox", "STEPS", -170, &steps);
    StepCounter(top, "TargetBox", "TARGET", 170, &target);
    ui.currentStepsCount = steps;
    ui.targetStepsCount = target;
    auto* title = L::Label(canvas, "LevelTitle", "", {0.5f, 1.0f}, {0, -335}, {900, 60}, 40, Look::kGold);
    // LevelTitle sits on the label's own object and is given that same label to write to.
    title->object().AddComponent<LevelTitle>()->label = title;

    // Bottom bar: undo and hint.
    Object* bottom = L::Box(canvas, "BottomBar", {0.5f, 0.0f}, {0, 150}, {1080, 220});
    auto* undo = L::MakeButton(bottom, "UndoBtn", "sprites/ui/button_round.svg", {0.5f, 0.5f}, {-300, 0}, {170, 170}, "",
                               [game] { game->Undo(); }, 0, "sprites/ui/icon_undo.svg");
    L::Label(bottom, "UndoCaption", "UNDO", {0.5f, 0.5f}, {-300, -112}, {240, 50}, 34);
    auto* hintBtn = L::MakeButton(bottom, "HintBtn", "sprites/ui/button_round.svg", {0.5f, 0.5f}, {300, 0}, {170, 170}, "",
                                  [uim] { uim->HintClicked(); }, 0, "sprites/ui/icon_hint.svg");
    L::Label(bottom, "HintCaption", "HINT", {0.5f, 0.5f}, {300, -112}, {240, 50}, 34);

    // The keyboard's hold on the board, with the ring that shows the selected character.
    Object* keys = e.CreateObject("KeyboardPlay");
    auto* kp = keys->AddComponent<KeyboardPlay>();
    engine::ButtonKey::Bind(undo, engine::Key::U);
    engine::ButtonKey::Bind(hintBtn, engine::Key::H);
    Object* marker = e.CreateObject("SelectedMarker", keys);
    // Order 4 puts the ring above the plain tile (0) and the lit one (1), but beneath coins (5)
    // and characters (10).
    L::WorldSprite(marker, "sprites/heistgrid/selected.svg", {PieceTemplates::kTileSize * 0.95f, PieceTemplates::kTileSize * 0.95f}, 4);
    marker->SetActive(false);
    kp->marker = marker;

    // Loading panel, over the board and the bars until the player continues; the popups (the quit
    // popup that the back key opens) draw over it.
    Object* loader = L::Stretch(canvas, "LoaderPanel");
    // The image has no colour of its own; as a raycast target it catches touches, so the buttons
    // beneath can't be pressed through the panel.
    auto* back = loader->AddComponent<engine::Image>();
    back->color = Color::Clear();
    back->raycastTarget = true;
    L::Backdrop(loader, "sprites/heistgrid/background_play.svg");
    L::Picture(loader, "Emblem", "sprites/heistgrid/emblem.svg", {0.5f, 0.5f}, {0, 420}, {420, 420});
    L::Label(loader, "LevelNo", "Level:", {0.5f, 0.5f}, {0, 80}, {900, 140}, 96, Look::kGold);
    Object* bar = &L::Picture(loader, "LoaderBar", "sprites/ui/bar_back.svg", {0.5f, 0.5f}, {0, -140}, {720, 90})->object();
    auto* fill = L::Picture(bar, "Fill", "sprites/ui/bar_fill.svg", {0.5f, 0.5f}, {0, 0}, {700, 72});
    // Starts empty; the fill is handed to UIManager below, together with the panel and the bar.
    fill->SetFillAmount(0);
    ui.loaderObj = loader;
    ui.loaderBar = bar;
    ui.loaderFill = fill;
    // Shares the bar's position at (0, -140), so it starts hidden; showing both at once would draw
    // one over the other.
    auto* cont = L::MakeButton(loader, "ContinueBtn", "sprites/ui/button_green.svg", {0.5f, 0.5f}, {0, -140}, {560, 150}, "PLAY",
                               [uim] { uim->TurnOffLoader(); }, 64);
    cont->object().SetActive(false);
    ui.continueBtn = &cont->object();

    // Popups, created hidden; later ones draw on top.
    const PopupLook popups = Look::Popups();
    const PopupMessage restartMessage{"Start this level again?\nYour steps so far are lost.", 40, {800, 220}};
    // Created before the restart button, whose listener needs the popup as its target.
    Object* reset = Popups::Question(canvas, popups, "ResetPopup", {900, 700}, "RESTART?", restartMessage,
                                     Popups::Yes([game] { game->RestartLevel(); }));
    // Made without an action, because the quit popup it opens doesn't exist yet; the listener is
    // added once that popup has been created at the end.
    auto* pause = L::MakeButton(top, "PauseBtn", "sprites/ui/button_round.svg", {0.5f, 0.5f}, {-430, 0}, {150, 150}, "", nullptr, 0,
                                "sprites/ui/icon_pause.svg");
    auto* restart = L::MakeButton(top, "RestartBtn", "sprites/ui/button_round.svg", {0.5f, 0.5f}, {430, 0}, {150, 150}, "",
                                  L::ShowObj(reset), 0, "sprites/ui/icon_restart.svg");
    // The pause button opens the quit popup, as the back key (Escape) does; the restart has a key of its own.
    engine::ButtonKey::Bind(restart, engine::Key::R);
    ui.resetPopup = reset;

    // Hint popup: the message, and buttons for a hint that can or cannot be taken today.
    Object* hint = Popups::Frame(canvas, popups, "HintPopup", {900, 800}, "HINT");
    Object* hintPanel = Popups::PanelOf(hint);
    ui.hintPopup = hint;
    ui.hintTextField = Popups::Message(hint, popups, {"", 60, {820, 260}, 42});
    // This set of buttons and the next occupy the same place on the panel.
    Object* can = L::Box(hintPanel, "CanTakeHintBtns", {0.5f, 0.0f}, {0, 130}, {900, 140});
    Popups::Pair(can, hint, popups, {0.5f, 0.5f}, 0, {"ShowHintBtn", Popups::kGreen, "SHOW", [game] { game->ShowHint(); }, true},
                 {"CloseBtn", Popups::kRed, "LATER", nullptr, true});
    Object* cant = L::Box(hintPanel, "CantTakeHintBtns", {0.5f, 0.0f}, {0, 130}, {900, 140});
    Popups::Add(cant, hint, popups, {"OkBtn", Popups::kBlue, "OK", nullptr, true}, {0.5f, 0.5f}, {0, 0}, {360, 120}, 50);
    // One set at a time: the popup chooses when it opens.
    cant->SetActive(false);
    ui.canTakeHintBtns = can;
    ui.cantTakeHintBtns = cant;

    // Loss popup. A loss makes no sound of its own.
    ui.gameLoosePopup = Popups::Loss(canvas, popups, "CAUGHT OUT!", {"The thief ran off the board.", 110, {820, 120}}, -40,
                                     [game] { game->Undo(); }, [game] { game->RestartLevel(); },
                                     {"HomeBtn", Popups::kBlue, "LEVELS", [game] { game->Quit(); }});

    // Win popup.
    Object* win = Popups::Frame(canvas, popups, "GameWinPopup", {900, 1100}, "LEVEL CLEARED!", Look::kLargePanel);
    Object* winPanel = Popups::PanelOf(win);
    Object* stars = L::Box(winPanel, "Stars", {0.5f, 1.0f}, {0, -270}, {600, 200});
    // The stars stand at x = -190, 0 and 190, the middle one raised by 24. They begin with the
    // empty picture, and UIManager gets the path of the filled one.
    for (int i = 0; i < 3; ++i)
        L::Picture(stars, "Star" + std::to_string(i + 1), "sprites/ui/star_empty.svg", {0.5f, 0.5f},
                   {static_cast<float>((i - 1) * 190), i == 1 ? 24.0f : 0.0f}, {170, 170});
    ui.starsObj = stars;
    ui.starWinImg = "sprites/ui/star_filled.svg";
    L::Label(winPanel, "YourScoreCaption", "YOUR STEPS", {0.5f, 0.5f}, {-190, 40}, {380, 60}, 36, Look::kInk, LayoutKit::kBold);
    ui.yourSoreText = L::Label(winPanel, "YourScore", "", {0.5f, 0.5f}, {-190, -30}, {380, 80}, 54, Look::kInk, LayoutKit::kBold);
    L::Label(winPanel, "BestCaption", "BEST", {0.5f, 0.5f}, {190, 40}, {380, 60}, 36, Look::kInk, LayoutKit::kBold);
    ui.highScoreText = L::Label(winPanel, "HighScore", "", {0.5f, 0.5f}, {190, -30}, {380, 80}, 54, Look::kInk, LayoutKit::kBold);
    // Hidden at first, as a new best is the exception; UIManager holds it through newHighScore.
    Object* badge = &L::Picture(winPanel, "NewHighScore", "sprites/ui/badge_new_best.svg", {0.5f, 0.5f}, {330, 150}, {170, 170})->object();
    badge->SetActive(false);
    ui.newHighScore = badge;
    // WinButtons returns one button, and its object is kept as nextLevelBtn so that it can be
    // switched separately from the others.
    ui.nextLevelBtn = &Popups::WinButtons(win, popups, [game] { game->NextLevel(); }, [game] { game->RestartLevel(); },
                                          {"LevelsBtn", Popups::kBlue, "LEVELS", [game] { game->Quit(); }})
                           ->object();
    // In NEXT's place after the last level.
    Object* done = &L::Label(winPanel, "AllLevelsDone", "Every level cleared!", {0.5f, 0.0f}, {0, 290}, {760, 110}, 52, Look::kGold)->object();
    done->SetActive(false);
    ui.allLevelsDone = done;
    ui.gameWinPopup = win;

    // Rating prompt, above the win popup.
    Object* rate = Popups::Frame(canvas, popups, "RateUsPopup", {900, 760}, "ENJOYING IT?");
    L::Picture(Popups::PanelOf(rate), "Heart", "sprites/ui/icon_heart.svg", {0.5f, 0.5f}, {0, 120}, {150, 150});
    Popups::Message(rate, popups, {"Would you rate the game?", -10, {820, 90}, 42});
    // RateUs goes on the holder, which Build passes as the UIManager's object, and not on the
    // popup, which is created hidden.
    auto* rateUs = rateUsHolder->AddComponent<RateUs>();
    rateUs->rateusPopup = rate;
    Popups::Pair(Popups::PanelOf(rate), rate, popups, {0.5f, 0.0f}, 130, {"RateNowBtn", Popups::kGreen, "RATE", [rateUs] { rateUs->RateNow(); }},
                 {"RateLaterBtn", Popups::kGrey, "LATER", [rateUs] { rateUs->RateLater(); }});
    // GameManager gets the popup as well, so both it and RateUs refer to the same object.
    gm.rateUsPopup = rate;

    // The quit popup comes last: the back key opens it over whatever is shown.
    Object* quit = Popups::Question(canvas, popups, "QuitPopup", {900, 700}, "LEAVE LEVEL?", {"Go back to the level list?", 40, {800, 220}},
                                    Popups::Yes([game] { game->Quit(); }));
    // Completes the pause button, now that there is a popup for it to show.
    pause->AddListener(L::ShowObj(quit));
    ui.quitPopup = quit;

}
}  // namespace

// Centres the board on x = 0 and kBoardCentreY, with row 1 at the top. On a 7 by 7 board, tile (1,
// 1) is at x = 1 - 4 = -3 and y = -0.55 + 4 - 1 = 2.45. Dividing by 2.0f keeps the half step for
// even counts: with 6 columns, column 3 is at -0.5.
engine::Vector3 PlayScreen::TilePosition(int row, int col, int rows, int cols) {
    return {static_cast<float>(col) - (cols + 1) / 2.0f, kBoardCentreY + (rows + 1) / 2.0f - static_cast<float>(row), 0};
}

// The order follows the dependencies: the board before what is laid out on it, the controllers
// before the interface whose callbacks call them.
void PlayScreen::Build(engine::Engine& e) {
    Object* cam = e.CreateObject("MainCamera");
    cam->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = kOrthographicSize;
    camera->backgroundColor = Look::kNight;
    // Between the top bar with the level's title (365 px) and the bottom bar (235 px, and room), the
    // board with its characters needs 8.5 world units: a screen shorter than 9:16 zooms out to keep it.
    camera->keepWidth = true;
    // 365 + 235 px for the bars and 40 px of room. On a 1080 by 1920 view, 2 * 6.4 = 12.8 units
    // fill the height, so the remaining 1280 px show about 8.53 units, just enough for the 8.5
    // wanted.
    camera->reservedHeight = 640;
    camera->fitHeight = 8.5f;

    L::Backdrop(e, "sprites/heistgrid/background_play.svg");

    auto board = LoadBoard();
    // A failed load still gives GameManager a grid object, only one without rows.
    Object* grid = board ? BuildBoard(e, *board) : e.CreateObject("Grid");

    // Must come before SwipeDetection, whose OnCreate looks up InputManager::Instance() and keeps
    // the result. Were that null, OnEnable would return without subscribing and swipes would go
    // unnoticed.
    Object* input = e.CreateObject("InputManager");
    input->AddComponent<InputManager>();
    e.CreateObject("SwipeDetection")->AddComponent<SwipeDetection>();

    Object* gmObj = e.CreateObject("GameManager");
    auto* gm = gmObj->AddComponent<GameManager>();
    gm->grid = grid;
    // Without a board the manager keeps its default one, so code that reads it has to cope with
    // that.
    if (board) gm->board = *board;
    gm->audioPlayer = gmObj->AddComponent<engine::AudioSource>();
    gm->rewardAd = gmObj->AddComponent<engine::RewardedAd>();
    gm->thiefRunSound = "audio/thief_run.wav";
    gm->copRunSound = "audio/cop_run.wav";
    gm->gongSound = "audio/gong.wav";
    gm->popupSound = "audio/popup.wav";
    gm->coinColletSound = "audio/coin.wav";

    Object* solutionObj = e.CreateObject("Solution");
    gm->solution = solutionObj->AddComponent<Solution>();

    Object* lm = e.CreateObject("LevelManager");
    auto* levels = lm->AddComponent<LevelManager>();
    // LevelManager receives templates, not pieces; no coin, thief or cop is created during Build.
    levels->coinTemplate = PieceTemplates::Coin();
    levels->thiefTemplate = PieceTemplates::Thief();
    levels->copTemplate = PieceTemplates::Cop();

    // Skipped when the board is missing, which leaves demoManager as GameManager initialised it.
    if (board) gm->demoManager = BuildTutorial(e, *board)->GetComponent<DemoManager>();

    // The canvas's name for a screen reader: "Heistgrid, level 3, 2 steps of 5".
    engine::Ref<GameManager> game = gm;
    e.CreateObject("ScreenName")->AddComponent<engine::ScreenName>()->describe = [game]() -> std::string {
        // The description may be asked for after the manager has gone, so the reference is tested
        // on each call and the name is then empty.
        if (!game) return "";
        // The wording follows the steps taken, not the target: "1 step of 5", but "0 steps of 5".
        return "Heistgrid, level " + std::to_string(game->selectedLevel) + ", " + std::to_string(game->stepCount) +
               (game->stepCount == 1 ? " step of " : " steps of ") + std::to_string(game->targetScore);
    };

    Object* uiObj = e.CreateObject("UIManager");
    auto* ui = uiObj->AddComponent<UIManager>();
    // Comes last, since it needs both managers; uiObj is passed again as the holder for RateUs.
    BuildInterface(e, *ui, *gm, uiObj);
}

}  // namespace Heistgrid
