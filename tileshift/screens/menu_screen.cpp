#include "tileshift/screens/menu_screen.h"

#include "common/background_music.h"
#include "common/layout_kit.h"
#include "platform/audio/audio_source.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tileshift/celeb_image.h"
#include "tileshift/level_selection.h"
#include "tileshift/main_menu.h"
#include "tileshift/rules/level_table.h"

namespace Tileshift {
namespace {
using engine::Color;
using engine::Object;
using L = LayoutKit;

const Color kGold = Color::FromBytes(255, 214, 90);
const Color kInk = Color::FromBytes(40, 44, 78);
const engine::FontAsset kTitleFont{"fonts/DejaVuSans-Bold.ttf", Color::FromBytes(70, 30, 90), 7};
constexpr float kCellW = 320, kCellH = 390;

Object* Background(Object* canvas) {
    Object* bg = L::Stretch(canvas, "Background");
    auto* img = bg->AddComponent<engine::Image>();
    img->sprite = "sprites/tileshift/background_menu.svg";
    img->raycastTarget = false;
    return bg;
}
}  // namespace

engine::Template MenuScreen::LevelCell(int level) {
    return {std::to_string(level), [](Object& root) {
                auto* rt = root.AddComponent<engine::RectTransform>();
                rt->size = {kCellW, kCellH};
                auto* card = root.AddComponent<engine::Image>();
                card->sprite = "sprites/tileshift/cell.svg";
                auto* click = root.AddComponent<engine::AudioSource>();
                click->clip = "audio/click.wav";
                click->volume = 0.7f;
                root.AddComponent<engine::Button>()->AddListener([click] { click->Play(); });
                L::Picture(&root, "Image", "", {0.5f, 1.0f}, {0, -150}, {260, 260});
                L::Label(&root, "Celeb Name", "", {0.5f, 0.0f}, {0, 80}, {310, 44}, 26, kInk, L::kBold);
                L::Label(&root, "Status", "Not yet played", {0.5f, 0.0f}, {0, 40}, {304, 38}, 26,
                         Color::FromBytes(110, 110, 140), L::kBold);
            }};
}

void MenuScreen::Build(engine::Engine& e) {
    Object* cam = e.CreateObject("MainCamera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->backgroundColor = Color::FromBytes(28, 32, 64);
    Object* canvas = L::Canvas(e, "Canvas");
    Background(canvas);

    // The main menu panel.
    Object* main = L::Stretch(canvas, "MainMenu");
    auto* menu = main->AddComponent<MainMenu>();
    L::Picture(main, "Logo", "sprites/tileshift/icon.svg", {0.5f, 1.0f}, {0, -470}, {440, 440});
    L::Label(main, "Title", "TILESHIFT", {0.5f, 1.0f}, {0, -800}, {1000, 160}, 124, kGold, kTitleFont);
    L::Label(main, "Tagline", "Slide the pieces, rebuild the picture!", {0.5f, 1.0f}, {0, -920}, {1000, 70}, 42, Color::White());
    L::MakeButton(main, "PlayBtn", "sprites/ui/button_green.svg", {0.5f, 0.0f}, {0, 720}, {620, 190}, "PLAY",
                  [menu] { menu->NewGame(); }, 84);
    L::MakeButton(main, "MoreGamesBtn", "sprites/ui/button_blue.svg", {0.5f, 0.0f}, {0, 500}, {560, 150}, "MORE GAMES",
                  [menu] { menu->MoreGames(); }, 54);
    // Leaving the game (back to the game picker when it opened this game).
    engine::Engine* en = &e;
    L::MakeButton(main, "ExitBtn", "sprites/ui/button_round.svg", {1.0f, 1.0f}, {-100, -100}, {130, 130}, "",
                  [en] {
                      if (auto* app = en->Service<engine::Application>()) app->Quit();
                  },
                  0, "sprites/ui/icon_close.svg");
    L::MakeButton(main, "RateUsBtn", "sprites/ui/button_orange.svg", {0.5f, 0.0f}, {0, 320}, {560, 150}, "RATE US",
                  [menu] { menu->RateUs(); }, 54);

    // The level selection panel, hidden until play is pressed.
    Object* panel = L::Stretch(canvas, "LevelSelection");
    auto* selection = panel->AddComponent<LevelSelection>();
    L::Label(panel, "Title", "CHOOSE A PICTURE", {0.5f, 1.0f}, {0, -125}, {760, 110}, 64, kGold, kTitleFont);
    Object* content = L::Box(panel, "Content", {0.5f, 1.0f}, {0, -250 - 820}, {1080, 1640});
    auto* grid = content->AddComponent<engine::GridLayout>();
    grid->columns = 3;
    grid->cellSize = {kCellW, kCellH};
    grid->spacing = {24, 26};
    for (int level = 1; level <= LevelTable::kLevels; ++level) {
        Object* cell = e.Create(LevelCell(level), content->position(), content);
        cell->GetComponent<engine::Button>()->AddListener([selection, level] { selection->LevelSelected(level); });
    }
    selection->imageToApply = CelebImage::Shipped();
    selection->questionMarkImage = "sprites/tileshift/question.svg";
    selection->content = content;
    selection->mainMenu = main;
    L::MakeButton(panel, "BackBtn", "sprites/ui/button_round.svg", {0.0f, 1.0f}, {95, -125}, {130, 130}, "",
                  [main, panel] {
                      main->SetActive(true);
                      panel->SetActive(false);
                  },
                  0, "sprites/ui/icon_back.svg");
    menu->levelSelectionMenu = panel;
    panel->SetActive(false);

    Object* music = e.CreateObject("Music");
    auto* src = music->AddComponent<engine::AudioSource>();
    src->clip = "audio/music_loop.wav";
    src->loop = true;
    src->playOnAwake = true;
    src->volume = 0.5f;
    music->AddComponent<BackgroundMusic>();
}

}  // namespace Tileshift
