/*
 * Runs a game module headless for tests and puts the process-wide state back around each one. A
 * test first sets up what the next start should find, such as stored values, level text or
 * settings, and then starts the game; both ways of starting end in Launch, which builds the host's
 * configuration and a new runner. The lookups at the end read the running game's objects by path.
 */
#include "game_fixture/game_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "common/analytics_events.h"
#include "platform/core/content.h"
#include "platform/core/content_faults.h"
#include "platform/core/log.h"
#include "platform/services/calendar.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/video/reference_frame.h"

using namespace engine;

GameFixture::GameFixture(const GameModule& module, std::string playScreen, LevelFileSetter setLevelFile)
    : module_(module), playScreen_(std::move(playScreen)), setLevelFile_(std::move(setLevelFile)) {}

// Runs before and after each test, so neither this fixture's tests nor others in the same process
// see what a test left here.
void GameFixture::ResetProcess() {
    Log::Clear();
    ContentFaults::ResetForTests();
    ReferenceFrame::SetHeight(ReferenceFrame::kDesignHeight);
    AnalyticsEvents::analyticsInitialized = false;
    AnalyticsEvents::parameters().clear();
    Calendar::SetTodayForTests(std::nullopt);
    Content::SetDirForTests({});
}

void GameFixture::SetUp() {
    ResetProcess();
    Log::SetEcho(false);
}

void GameFixture::TearDown() {
    // The game goes first, while its level files and the state reset below are still in place.
    runner.reset();
    for (const auto& f : tempFiles_) {
        std::error_code ec;
        // With the error code, a file that is already gone does not throw out of the teardown.
        std::filesystem::remove(f, ec);
    }
    ResetProcess();
    Log::SetEcho(true);
}

void GameFixture::StartGame(std::unique_ptr<Store> store) { Launch(module_.firstScreen, std::move(store)); }

void GameFixture::StartPlay(int level) {
    for (std::size_t i = 0; i < module_.screens.size(); ++i) {
        if (module_.screens[i].name != playScreen_) continue;
        // Must come before Launch, which hands the prefilled store to the game because no other
        // store is passed.
        Prefill().SetInt("selected_level", level);
        Launch(static_cast<int>(i), nullptr);
        return;
    }
    FAIL() << module_.name << " has no screen \"" << playScreen_ << "\"";
}

// Takes effect at the next start only. Empty text leaves the play screen's layout as the module
// has it.
void GameFixture::UseLevels(const std::string& levels) {
    if (!setLevelFile_) ADD_FAILURE() << module_.name << " reads no level text";
    levelsFile_ = levels.empty() ? "" : TempFile(levels);
}

std::string GameFixture::TempFile(const std::string& text) {
    std::string pattern = (std::filesystem::temp_directory_path() / (module_.name + "_test_XXXXXX")).string();
    // mkstemp creates the file and writes its real name over the X's in pattern, which is why
    // pattern is the name used from here on.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        ADD_FAILURE() << "no temporary file: " << pattern;
        return "";
    }
    ::close(fd);
    tempFiles_.push_back(pattern);
    // The unnamed stream is closed at the end of this statement, so the text is on file before the
    // name is returned.
    std::ofstream(pattern, std::ios::binary) << text;
    return pattern;
}

void GameFixture::Launch(int screen, std::unique_ptr<Store> store) {
    // The game before lets go of everything first; then this start is a fresh run of the program.
    runner.reset();
    // Less than ResetProcess on purpose of order: a date or content folder that the test set
    // before the start stays in force.
    Log::Clear();
    ContentFaults::ResetForTests();
    AnalyticsEvents::analyticsInitialized = false;
    GameHost::Config config;
    config.screens = module_.screens;
    // The play screen reads the test's level text wherever the chain goes to it.
    for (auto& s : config.screens) {
        if (s.name != playScreen_ || levelsFile_.empty()) continue;
        // The old layout is captured by value, since s.layout is being replaced by this very
        // function. It runs first, so the setter finds the screen already built.
        s.layout = [layout = s.layout, set = setLevelFile_, file = levelsFile_](Engine& e) {
            layout(e);
            set(e, file);
        };
    }
    config.firstScreen = screen;
    config.boot = module_.boot;
    // Null unless VibratingSettings was called before this start.
    config.appSettings = appSettings_.get();
    if (store)
        config.store = std::move(store);
    else
        config.store = std::move(prefill_);
    // This also drops prefilled values that went unused because the caller passed a store.
    prefill_ = std::make_unique<MemoryStore>();  // for the next start
    runner = std::make_unique<HeadlessRunner>(std::move(config));
}

// Made on first use and kept for later starts. Pulses are recorded as milliseconds in pulses_.
engine::AppSettings& GameFixture::VibratingSettings() {
    if (!appSettings_)
        appSettings_ = std::make_unique<AppSettings>(std::make_unique<MemoryStore>(), "the test's settings",
                                                     AppSettings::Platform{false, [this](int ms) { pulses_.push_back(ms); }});
    return *appSettings_;
}

// False for a path that does not exist as well as for a hidden object, so a misspelt path looks
// hidden.
bool GameFixture::Shown(const std::string& path) {
    Object* o = engine().FindPath(path);
    return o && o->activeInHierarchy();
}

std::string GameFixture::TextOf(const std::string& path) {
    Object* o = engine().FindPath(path);
    auto* t = o ? o->GetComponent<Text>() : nullptr;
    // The placeholder names the path, so a failed comparison shows which label was missing.
    return t ? t->text : "<no label at " + path + ">";
}

std::string GameFixture::ImageOf(const std::string& path) {
    Object* o = engine().FindPath(path);
    auto* img = o ? o->GetComponent<Image>() : nullptr;
    return img ? img->sprite : "<no image at " + path + ">";
}
