/*
 * Checks the start-up settings, the links that leave the game, the stored form of dates, the
 * analytics log and the seeding of random draws. The settings and link tests pass bad input in and
 * look at the returned error or at what reached a recording function. The analytics tests write
 * real files in the temporary directory and read them back; an event counts only after Start has
 * been called. The log's error list and echo flag are shared by the whole process, so tests that
 * count errors clear the list first and turn the echo back on at the end.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/store_links.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/runtime/game_host.h"
#include "platform/services/analytics_service.h"
#include "platform/services/application.h"
#include "platform/services/calendar.h"
#include "platform/services/settings.h"

using namespace engine;

TEST(Settings, ShippedSettingsLoadAndFaultsNameTheFileAndLine) {
    std::string error;
    auto shipped = Settings::Load(error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(shipped->analyticsKey.size(), 20u);
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"{\n\"analyticsKey\": \"ABC\", \"storeHost\": \"https://x.example\", \"developerId\": \"d\", \"packageIdentifier\": \"a.b\"\n}",
         "f.json:2: \"analyticsKey\" must be 20"},
        {"{\"analyticsKey\": \"K7QW2M9XP4RT8VZ3LB6N\",\n \"storeHost\": \"http://x.example\",\n \"developerId\": \"d\", \"packageIdentifier\": \"a.b\"}",
         "f.json:2: \"storeHost\" must be a secure web host"},
        {"{\"analyticsKey\": \"K7QW2M9XP4RT8VZ3LB6N\", \"storeHost\": \"https://x.example\"}", "the setting \"developerId\" is missing"},
        {"{\n\n  \"analyticsKey\": ", "f.json:3: not valid JSON"},
        {"{\n\"analyticsKey\": \"K7QW2M9XP4RT8VZ3LB6N\",\n\"storeHost\": 4e4444}", "f.json:3: not valid JSON: a number out of range"},
        {"{\n\"analyticsKey\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", "f.json:2: nested more than 64 levels deep"},
        {"{\"analyticsKey\": \"K7QW2M9XP4RT8VZ3LB6N\", \"storeHost\": \"https://x.example\", \"developerId\": \"d\",\n"
         "\"packageIdentifier\": \"a;rm -rf\"}",
         "f.json:2: \"packageIdentifier\" may hold only"},
    };
    for (const Case& c : cases) {
        // "f.json" is only a label for the messages; the text itself is passed in and no such file
        // is read.
        EXPECT_FALSE(Settings::Parse(c.text, "f.json", error)) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

TEST(Links, OnlyPlainSecureAddressesAreOpenedAndTheDeveloperIsEncoded) {
    Log::SetEcho(false);
    Application app;
    std::vector<std::string> handed;
    // Takes the place of the system's opener, so nothing is launched and each address that gets
    // through is recorded. Returning true reports it as opened.
    app.SetUrlOpener([&](const std::string& u) {
        handed.push_back(u);
        return true;
    });
    for (const char* bad : {"http://a.example", "file:///etc/passwd", "https://a.example/\"; rm -rf ~", "https://a b", "javascript:x"})
        app.OpenURL(bad);
    app.OpenURL("https://apps.example.com/store/apps/details?id=com.x");
    // Comparing the whole list also proves that none of the five bad addresses was handed over,
    // not just that the good one was.
    EXPECT_EQ(handed, std::vector<std::string>{"https://apps.example.com/store/apps/details?id=com.x"});
    // A space becomes %20 and not a plus sign. The & and / are encoded too; a bare & would end the
    // id value and start another query parameter.
    EXPECT_EQ(Application::EncodeQueryValue("Tiny Puzzle Works & Co/1"), "Tiny%20Puzzle%20Works%20%26%20Co%2F1");

    Engine e;
    Settings s{"K7QW2M9XP4RT8VZ3LB6N", "https://apps.example.com", "Tiny Puzzle Works", "com.tinypuzzleworks.puzzles"};
    // StoreLinks takes no arguments, so the package name and both services have to be in place
    // before the addresses are asked for.
    app.packageIdentifier = s.packageIdentifier;
    e.SetService<Settings>(&s);
    e.SetService<Application>(&app);
    EXPECT_EQ(StoreLinks::DeveloperPageUrl(), "https://apps.example.com/store/apps/developer?id=Tiny%20Puzzle%20Works");
    EXPECT_EQ(StoreLinks::AppDetailsUrl(), "https://apps.example.com/store/apps/details?id=com.tinypuzzleworks.puzzles");
    Log::SetEcho(true);
}

TEST(Calendar, TheStoredTextFormParsesBackToTheSameDay) {
    // Besides an ordinary day, these cover year 1, whose parts all need padding or care in a fixed
    // text form, and 29 February in a leap year.
    for (Date d : {Date{2026, 12, 22}, Date{1, 1, 1}, Date{2028, 2, 29}}) {
        // Starts at -1 so that the 0 expected below shows Parse really wrote it: a date formatted
        // without a time reads back as midnight.
        int seconds = -1;
        auto back = Calendar::Parse(Calendar::Format(d), &seconds);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, d);
        EXPECT_EQ(seconds, 0);
    }
    // The form is month first, so 13/01 has no valid month. 02/30 has the right shape but is no
    // real day, and the last one lacks the time part. The seconds pointer may be left out.
    for (const char* bad : {"", "tomorrow", "13/01/2026 00:00:00", "02/30/2026 00:00:00", "12/22/2026"}) EXPECT_FALSE(Calendar::Parse(bad)) << bad;
}

TEST(AnalyticsLog, EachEventIsOneJsonLineAndTheKeyIsNeverWritten) {
    auto file = std::filesystem::temp_directory_path() / ("analytics_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".jsonl");
    // The service adds to a log that is already there, so a file left by an earlier run would
    // change the event count.
    std::filesystem::remove(file);
    {
        AnalyticsService service(file);
        // Logged before Start, so it must leave no trace: three calls give two lines.
        service.LogEvent("dropped before the start");
        service.Start({}, "K7QW2M9XP4RT8VZ3LB6N");
        service.LogEvent("a_Game Start");
        service.LogEvent("Level_Analytics", {{"level_start", "7"}});
    }
    std::ifstream in(file);
    // The whole text is read first so the key can be searched for anywhere in it; the same text is
    // then split into lines.
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all.find("K7QW2M9XP4RT8VZ3LB6N"), std::string::npos);
    std::istringstream lines(all);
    std::string line;
    std::vector<nlohmann::json> events;
    while (std::getline(lines, line)) events.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "a_Game Start");
    EXPECT_TRUE(events[0]["parameters"].empty());
    EXPECT_EQ(events[1]["parameters"]["level_start"], "7");
    EXPECT_TRUE(events[1]["time"].is_number());
    std::filesystem::remove(file);
}

TEST(AnalyticsLog, AnEventThatCannotBeWrittenIsReportedAndLeavesNoPartLine) {
    Log::SetEcho(false);
    Log::Clear();
    auto file = std::filesystem::temp_directory_path() / ("analytics_full_" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(file);
    AnalyticsService service(file);
    service.Start({}, "K7QW2M9XP4RT8VZ3LB6N");
    service.LogEvent("a_Game Start");
    // Measured while the service is still open, so a whole line has to be in the file by the time
    // LogEvent returns. This is the length the log must come back to after the failed write.
    const auto whole = std::filesystem::file_size(file);

    // No room for more than a few bytes: the write stops part-way, as on a full disk.
    struct sigaction ignore{}, old{};
    ignore.sa_handler = SIG_IGN;
    // By default, writing past the size limit raises SIGXFSZ and ends the process. With the signal
    // ignored, the write fails with "File too large" instead.
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    // Ten bytes more fit, so the next line is begun but cannot be finished, and the service has to
    // cut the log back to its old length. Only the soft limit is lowered, so it can be raised
    // again without special rights.
    limit.rlim_cur = whole + 10;
    setrlimit(RLIMIT_FSIZE, &limit);
    service.LogEvent("Level_Analytics", {{"level_start", "7"}});
    // The limit is lifted before the signal handler is put back; in the other order, a write past
    // the limit in between would end the test program.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);

    EXPECT_EQ(std::filesystem::file_size(file), whole) << "a cut line was left in the log";
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("the event \"Level_Analytics\" is lost: File too large"), std::string::npos) << Log::Errors()[0];
    // The lost event is not tried again: the two lines counted below are the first event and this
    // one with level 8.
    service.LogEvent("Level_Analytics", {{"level_start", "8"}});
    std::ifstream in(file);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
        ++lines;
    }
    EXPECT_EQ(lines, 2) << "the next event goes on a line of its own";

    // Only a regular file is a log: a device (or a pipe, which would block) in its place is not written.
    AnalyticsService full("/dev/full");
    full.Start({}, "K7QW2M9XP4RT8VZ3LB6N");
    full.LogEvent("a_Game Start");
    // The list was not cleared since the first failure, so two entries also show that the write in
    // between reported nothing.
    ASSERT_EQ(Log::Errors().size(), 2u);
    EXPECT_NE(Log::Errors()[1].find("/dev/full: the event \"a_Game Start\" is lost: it is a device, not a file"), std::string::npos) << Log::Errors()[1];
    std::filesystem::remove(file);
    Log::SetEcho(true);
}

TEST(AnalyticsLog, ALastLineLeftWithoutItsEndIsEndedBeforeTheNextEvent) {
    auto file = std::filesystem::temp_directory_path() / ("analytics_half_" + std::to_string(::getpid()) + ".jsonl");
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the service looks at it. The second line has no line break at its end.
    std::ofstream(file, std::ios::binary) << "{\"name\":\"a\"}\n{\"name\":\"half";
    AnalyticsService service(file);
    service.Start({}, "K7QW2M9XP4RT8VZ3LB6N");
    service.LogEvent("a_Game Start");
    service.LogEvent("Level_Analytics", {{"level_start", "7"}});
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // One whole line, the cut one and two events. Without the added line break, the first event
    // would run on from "half" and could not be parsed, leaving three lines.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "{\"name\":\"half") << "the other program's line is kept as it was";
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "a_Game Start");
    EXPECT_EQ(nlohmann::json::parse(lines[3])["name"], "Level_Analytics");
    std::filesystem::remove(file);
}

// Random deals: a fixed seed without a setting (tests and headless runs repeat), a new one when given.
TEST(GameHostSeed, TheSeedDecidesTheDeal) {
    // Builds a new host on each call, so the draws start from the seed alone. The one screen does
    // nothing and so uses up no random numbers.
    auto deal = [](std::optional<unsigned> seed) {
        engine::GameHost::Config config;
        config.screens = {engine::ScreenDef{"empty", [](engine::Engine&) {}}};
        config.seed = seed;
        std::string error;
        auto host = engine::GameHost::Create(std::move(config), error);
        EXPECT_TRUE(host) << error;
        std::vector<int> draws;
        // Sixteen draws from about a thousand values make it practically impossible for two
        // different seeds to give equal lists by chance.
        for (int i = 0; i < 16; ++i) draws.push_back(host->engine().RandomRange(0, 1000));
        return draws;
    };
    EXPECT_EQ(deal(std::nullopt), deal(std::nullopt));
    EXPECT_EQ(deal(7u), deal(7u));
    EXPECT_NE(deal(7u), deal(8u));
    EXPECT_NE(deal(std::nullopt), deal(8u));
}
