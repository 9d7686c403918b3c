/*
 * Plays short scripts against a fake host and checks which input events come out, at which frame
 * and with which time stamp. The host runs a real engine with a small fixed screen, but it records
 * injected events instead of delivering them, so the scene does not react to a tap. Its Run
 * alternates one player tick with one engine step of 1/60 s, which turns script seconds into
 * countable frames. Other cases check how a script ends: by running out, by quitting, or by a
 * failure that names its file and line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "fake_host.h"
#include "platform/core/log.h"

using namespace engine;
using Type = BackendEvent::Type;

namespace {
// Keeps the touch events in the order they were injected and drops the rest, so the swipe tests
// can treat the first as the press and the last as the lift.
std::vector<FakeHost::Sent> Touches(const FakeHost& h) {
    std::vector<FakeHost::Sent> out;
    for (const auto& s : h.sent)
        if (s.event.type == Type::TouchDown || s.event.type == Type::TouchMove || s.event.type == Type::TouchUp)
            out.push_back(s);
    return out;
}
}  // namespace

// Covers a tap at a point, on a UI object and on a world sprite. Each must give one press and one
// lift.
TEST(ScriptPlayer, TapIsDownThenUpOneFrameLaterAtThePoint) {
    FakeHost h;
    ScriptPlayer p(MustParse("tap 120 340\ntap-object Canvas/Panel\ntap-object Thief\n"), h);
    h.Run(p);
    ASSERT_TRUE(p.finished());
    EXPECT_EQ(p.exitStatus(), 0);
    // Fatal on a mismatch, because the loop below indexes six events.
    ASSERT_EQ(h.sent.size(), 6u);
    // Expected points are rectangle centres in screen pixels. The panel's [440, 560, 400, 200]
    // gives 440 + 200 = 640 and 560 + 100 = 660; the thief's [636, 864, 192, 192] gives 732 and
    // 960.
    struct Want {
        Type type;
        float x, y;
    };
    // Panel's centre, then the world sprite's centre through the camera.
    const Want want[] = {{Type::TouchDown, 120, 340}, {Type::TouchUp, 120, 340}, {Type::TouchDown, 640, 660},
                         {Type::TouchUp, 640, 660},   {Type::TouchDown, 732, 960}, {Type::TouchUp, 732, 960}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(h.sent[i].event.type, want[i].type) << i;
        EXPECT_FLOAT_EQ(h.sent[i].event.x, want[i].x) << i;
        EXPECT_FLOAT_EQ(h.sent[i].event.y, want[i].y) << i;
    }
    EXPECT_EQ(h.sent[1].frame, h.sent[0].frame + 1);
    EXPECT_EQ(h.sent[3].frame, h.sent[2].frame + 1);
    // The fake clock starts at 100 and adds frames / 60, so a stamp taken from the game clock
    // would be off by about 100 seconds.
    EXPECT_DOUBLE_EQ(h.sent[1].event.time, 100 + h.sent[1].frame / 60.0) << "stamps come from the host's input clock";
}

TEST(ScriptPlayer, SwipeMovesEveryFrameAlongTheLineAndLiftsAfterItsSeconds) {
    FakeHost h;
    ScriptPlayer p(MustParse("swipe 100 1000 400 400 0.5\n"), h);
    h.Run(p);
    auto t = Touches(h);
    // A press, at least one move and a lift; fewer would leave the loop below nothing to check.
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t.front().event.type, Type::TouchDown);
    EXPECT_FLOAT_EQ(t.front().event.x, 100);
    EXPECT_FLOAT_EQ(t.front().event.y, 1000);
    EXPECT_EQ(t.back().event.type, Type::TouchUp);
    EXPECT_FLOAT_EQ(t.back().event.x, 400);
    EXPECT_FLOAT_EQ(t.back().event.y, 400);
    EXPECT_NEAR(t.back().event.time - t.front().event.time, 0.5, 1e-9);
    // Nothing else is in the script, so the span between press and lift is the swipe alone: 0.5 x
    // 60 = 30 frames.
    EXPECT_EQ(t.back().frame - t.front().frame, 30u) << "0.5 s at 60 frames a second";

    unsigned long long lastFrame = t.front().frame;
    double lastX = 100;
    // Starts at 1 and stops before the last entry, leaving out the press and the lift, so whatever
    // remains has to be a move.
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        const auto& m = t[i];
        ASSERT_EQ(m.event.type, Type::TouchMove) << i;
        // The bound allows several moves in one frame but no skipped frame.
        EXPECT_LE(m.frame, lastFrame + 1) << "a move every frame";
        lastFrame = m.frame;
        // x may stand still between two moves but must not run backwards, as this swipe goes from
        // 100 to 400.
        EXPECT_GE(m.event.x, lastX);
        lastX = m.event.x;
        // On the straight line y = 1000 - 2 (x - 100).
        EXPECT_NEAR(m.event.y, 1000 - 2 * (m.event.x - 100), 1e-2) << i;
        EXPECT_GE(m.event.time, t.front().event.time);
        EXPECT_LE(m.event.time, t.back().event.time);
    }
}

// The title's rectangle [490, 610, 300, 100] has its centre at (640, 660). Screen y grows
// downwards, so "up" ends at 660 - 200 = 460.
TEST(ScriptPlayer, SwipeObjectStartsAtTheCentreAndGoes200PixelsThatWay) {
    struct Case {
        const char* dir;
        float dx, dy;
    };
    const Case cases[] = {{"up", 0, -200}, {"down", 0, 200}, {"left", -200, 0}, {"right", 200, 0}};
    for (const auto& c : cases) {
        // A new host for each direction, since the recorded events pile up for as long as a host
        // lives.
        FakeHost h;
        ScriptPlayer p(MustParse(std::string("swipe-object Canvas/Panel/Title ") + c.dir + "\n"), h);
        h.Run(p);
        auto t = Touches(h);
        ASSERT_GE(t.size(), 2u) << c.dir;
        EXPECT_FLOAT_EQ(t.front().event.x, 640) << c.dir;
        EXPECT_FLOAT_EQ(t.front().event.y, 660) << c.dir;
        EXPECT_FLOAT_EQ(t.back().event.x, 640 + c.dx) << c.dir;
        EXPECT_FLOAT_EQ(t.back().event.y, 660 + c.dy) << c.dir;
        // The command carries no duration of its own; 0.2 s is what the player uses.
        EXPECT_NEAR(t.back().event.time - t.front().event.time, 0.2, 1e-9) << c.dir;
    }
}

TEST(ScriptPlayer, WaitSpansItsGameSecondsInFrames) {
    FakeHost h;
    // The key events serve as frame markers around the waits, because a wait injects nothing
    // itself.
    ScriptPlayer p(MustParse("key-down A\nwait 0.5\nkey-up A\nwait 0\nkey-down B\n"), h);
    h.Run(p);
    ASSERT_EQ(h.sent.size(), 3u);
    // The key-down's frame of delivery, then 30 frames of waiting.
    EXPECT_EQ(h.sent[1].frame - h.sent[0].frame, 31u);
    // A key event holds the script for one frame. With the zero wait between them, key-up A and
    // key-down B are therefore still just one frame apart.
    EXPECT_EQ(h.sent[2].frame, h.sent[1].frame + 1) << "a wait of nothing adds no frame to the key-up's own";
}

// The key command yields a press and a lift, while key-down and key-up yield one event each, so
// three commands make 2 + 1 + 1 = 4 events.
TEST(ScriptPlayer, KeyIsDownThenUpOneFrameLater) {
    FakeHost h;
    ScriptPlayer p(MustParse("key Escape\nkey-down LeftControl\nkey-up LeftControl\n"), h);
    h.Run(p);
    ASSERT_EQ(h.sent.size(), 4u);
    EXPECT_EQ(h.sent[0].event.type, Type::KeyDown);
    EXPECT_EQ(h.sent[0].event.key, "Escape");
    EXPECT_EQ(h.sent[1].event.type, Type::KeyUp);
    EXPECT_EQ(h.sent[1].event.key, "Escape");
    EXPECT_EQ(h.sent[1].frame, h.sent[0].frame + 1);
    EXPECT_EQ(h.sent[2].event.type, Type::KeyDown);
    EXPECT_EQ(h.sent[3].event.type, Type::KeyUp);
    EXPECT_EQ(h.sent[3].event.key, "LeftControl");
}

// Each case gives a script, its exit status and the exact failure text. Blank and comment lines
// count towards the line number, and a line break in the found text is written as \n so that the
// failure stays on one line.
TEST(ScriptPlayer, ExpectationsPassOrFailWithTheLine) {
    struct Case {
        const char* script;
        int status;
        const char* failure;
    };
    const Case cases[] = {
        {"expect-text Canvas/Panel/Title Hello\\nWorld\nexpect-shown Canvas/Panel\nexpect-hidden Canvas/Hidden\n", 0, ""},
        {"wait 0.1\n\nexpect-text Canvas/Panel/Title Hello\n",
         1, "play.txt:3: expected Canvas/Panel/Title to read \"Hello\" but found \"Hello\\nWorld\""},
        {"expect-text Canvas/Panel Hi\n", 1, "play.txt:1: expected Canvas/Panel to read \"Hi\" but found an object without a text"},
        {"expect-text Canvas/Nope Hi\n", 1, "play.txt:1: expected Canvas/Nope to read \"Hi\" but found no such object"},
        {"# shown?\nexpect-shown Canvas/Hidden\n", 1, "play.txt:2: expected Canvas/Hidden to be shown but found it hidden"},
        {"expect-hidden Canvas/Panel\n", 1, "play.txt:1: expected Canvas/Panel to be hidden but found it shown"},
        {"expect-shown Gone\n", 1, "play.txt:1: expected Gone to be shown but found no such object"},
        {"tap 1 1\ntap-object Canvas/Missing\n", 1, "play.txt:2: no such object Canvas/Missing"},
        {"tap-object MainCamera\n", 1, "play.txt:1: MainCamera has no rectangle to touch"},
        {"tap-object Canvas\ntap-object Thief\n", 0, ""},
    };
    for (const auto& c : cases) {
        // Constructing the host also clears the log, which is what lets each case count its own
        // errors from zero.
        FakeHost h;
        ScriptPlayer p(MustParse(c.script), h);
        h.Run(p);
        // A failed script counts as finished too; otherwise Run would go on to its frame limit.
        EXPECT_TRUE(p.finished()) << c.script;
        EXPECT_EQ(p.exitStatus(), c.status) << c.script;
        EXPECT_EQ(p.failure(), c.failure) << c.script;
        if (c.status != 0) {
            ASSERT_EQ(Log::Errors().size(), 1u) << "logged once";
            EXPECT_EQ(Log::Errors()[0], c.failure);
        }
    }
}

// The tap after the failed expectation must not reach the host. Failing ends the script with
// status 1 but does not set the quit request, which stays false unless the script itself quits.
TEST(ScriptPlayer, AFailureStopsTheRest) {
    FakeHost h;
    ScriptPlayer p(MustParse("expect-hidden Canvas/Panel\ntap 5 5\n"), h);
    h.Run(p);
    EXPECT_EQ(p.exitStatus(), 1);
    EXPECT_TRUE(h.sent.empty());
    EXPECT_FALSE(p.quitRequested());
}

TEST(ScriptPlayer, QuitEndsAtOnceAndSkipsWhatFollows) {
    FakeHost h;
    ScriptPlayer p(MustParse("screenshot a.png\nquit\ntap 1 1\n"), h);
    // One tick without any engine step: the screenshot and the quit must both be carried out
    // within it, as neither takes up a frame.
    p.Tick();
    EXPECT_TRUE(p.finished());
    EXPECT_TRUE(p.quitRequested());
    EXPECT_EQ(p.exitStatus(), 0);
    EXPECT_TRUE(h.sent.empty());
    ASSERT_EQ(h.shots.size(), 1u);
    EXPECT_EQ(h.shots[0], h.dataDir / "a.png") << "a relative file goes into the data directory";
}

TEST(ScriptPlayer, AScreenshotThatCannotBeTakenFails) {
    FakeHost h;
    h.failShots = true;
    ScriptPlayer p(MustParse("wait 0\nscreenshot shots/b.png\n"), h);
    h.Run(p);
    EXPECT_EQ(p.exitStatus(), 1);
    EXPECT_EQ(p.failure(), "play.txt:2: screenshot failed: no renderer");
}

TEST(ScriptPlayer, DumpWritesTheSceneIntoTheDataDirectory) {
    FakeHost h;
    // A folder of this test's own: the other tests' files stay out of the way, and theirs out of its.
    h.dataDir /= "dump_into_data_dir";
    // Clears what an earlier run may have left, so the file found below was written by this one.
    // It also means the dumps folder does not exist when the command runs.
    std::filesystem::remove_all(h.dataDir);
    ScriptPlayer p(MustParse("dump dumps/scene.json\n"), h);
    h.Run(p);
    EXPECT_EQ(p.exitStatus(), 0) << p.failure();
    std::ifstream in(h.dataDir / "dumps" / "scene.json");
    ASSERT_TRUE(in);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The quotes are part of the search, so the full path has to appear as a complete JSON string
    // and not as the beginning of a longer one.
    EXPECT_NE(text.find("\"Canvas/Panel/Title\""), std::string::npos);
    std::filesystem::remove_all(h.dataDir);
}
