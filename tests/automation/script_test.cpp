/*
 * Checks how script text becomes a list of commands and how bad text is refused. Parse takes the
 * text and a name used in messages; it returns a script on success, or nothing plus an error of
 * the form name:line: problem. The tests cover spacing, comments and escapes, number syntax and
 * limits, key names, and loading from a path that does not exist. No engine or player is involved,
 * so commands are compared as plain data.
 */
#include <gtest/gtest.h>

#include "platform/automation/script.h"

using namespace engine;

// Eleven lines of text hold nine commands. Among them are leading blanks, a Windows line end,
// numbers written as 4e0 and .25, and escapes inside a text argument.
TEST(Script, ReadsCommandsSkippingCommentsAndBlankLines) {
    const char* text =
        "# a play-through\n"
        "\n"
        "wait 0.5   # settle\n"
        "  tap 10 20.5\r\n"
        "swipe 1 2 3 4e0 .25\n"
        "swipe-object Canvas/Grid left\n"
        "key Digit7\n"
        "expect-text Canvas/Title Level \\#3\\nof 10   # trailing comment\n"
        "expect-text Canvas/Gap  two spaces\n"
        "dump shots/a.json\n"
        "quit\n";
    std::string error;
    auto s = Script::Parse(text, "play.txt", error);
    ASSERT_TRUE(s) << error;
    const auto& c = s->commands();
    // Fatal on a mismatch, since the checks below index up to the ninth command.
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c[0].kind, Script::Kind::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[0].numbers[0], 0.5);
    EXPECT_EQ(c[1].kind, Script::Kind::Tap);
    EXPECT_EQ(c[1].numbers, (std::vector<double>{10, 20.5}));
    EXPECT_EQ(c[2].numbers, (std::vector<double>{1, 2, 3, 4, 0.25}));
    EXPECT_EQ(c[3].path, "Canvas/Grid");
    EXPECT_EQ(c[3].direction, Script::Direction::Left);
    EXPECT_EQ(c[4].argument, "Digit7");
    EXPECT_EQ(c[5].path, "Canvas/Title");
    // An escaped hash is kept as a plain one and \n becomes a line break, while the unescaped hash
    // starts a comment that is cut off together with the blanks before it.
    EXPECT_EQ(c[5].argument, "Level #3\nof 10");
    EXPECT_EQ(c[6].argument, " two spaces") << "the text starts after exactly one space";
    EXPECT_EQ(c[7].argument, "shots/a.json");
    EXPECT_EQ(c[8].kind, Script::Kind::Quit);
    EXPECT_EQ(c[8].line, 11);
}

// Every script here must be refused with the right line number. Two kinds of range error are told
// apart: 1e999 does not fit a double at all, whereas 1e300 does but exceeds the limit for seconds
// or coordinates, and that message names the limit.
TEST(Script, MalformedLinesNameFileLineAndProblem) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Where a sound line comes before the bad one, as in "wait 1" followed by "jump 3 4", the
    // error must carry the number of the bad line, here 2.
    const Case cases[] = {
        {"wait 1\njump 3 4\n", "s.txt:2: unknown command \"jump\""},
        {"tap 1\n", "s.txt:1: tap takes 2 arguments (tap X Y) but has 1"},
        {"# c\n\nquit now\n", "s.txt:3: quit takes 0 arguments"},
        {"swipe 1 2 3 4\n", "s.txt:1: swipe takes 5 arguments"},
        {"wait soon\n", "s.txt:1: \"soon\" is not a number"},
        {"tap 12px 3\n", "s.txt:1: \"12px\" is not a number"},
        {"wait nan\n", "s.txt:1: \"nan\" is not a number"},
        // What strtod would take beyond a plain decimal number is refused as well.
        {"wait +1\n", "s.txt:1: \"+1\" is not a number"},
        {"wait 0x10\n", "s.txt:1: \"0x10\" is not a number"},
        {"wait inf\n", "s.txt:1: \"inf\" is not a number"},
        {"wait 1e999\n", "s.txt:1: \"1e999\" is out of range"},
        {"wait 1e-999\n", "s.txt:1: \"1e-999\" is out of range"},
        {"wait 1e\n", "s.txt:1: \"1e\" is not a number"},
        // Every command ends, and every touch is within a few screens of the frame.
        {"wait 86400.5\n", "s.txt:1: \"86400.5\" is out of range (at most 86400 seconds)"},
        {"wait 1e300\n", "s.txt:1: \"1e300\" is out of range (at most 86400 seconds)"},
        {"swipe 1 2 3 4 1e300\n", "s.txt:1: \"1e300\" is out of range (at most 86400 seconds)"},
        {"swipe 1 2 1e300 4 0.2\n", "s.txt:1: \"1e300\" is out of range (a coordinate is at most 10000)"},
        {"tap 10000.5 3\n", "s.txt:1: \"10000.5\" is out of range (a coordinate is at most 10000)"},
        {"touch-move 3 1e20\n", "s.txt:1: \"1e20\" is out of range (a coordinate is at most 10000)"},
        {"tap 1.5.2 3\n", "s.txt:1: \"1.5.2\" is not a number"},
        {"wait .\n", "s.txt:1: \".\" is not a number"},
        {"wait -1\n", "s.txt:1: \"-1\" must not be negative"},
        {"swipe 0 0 10 10 -0.2\n", "s.txt:1: \"-0.2\" must not be negative"},
        {"swipe-object Canvas/Grid sideways\n", "s.txt:1: unknown direction \"sideways\""},
        {"swipe-object Canvas/Grid\n", "s.txt:1: swipe-object takes 2 arguments"},
        {"key Enter\n", "s.txt:1: unknown key \"Enter\""},
        {"key-down a\n", "s.txt:1: unknown key \"a\""},
        {"key-up Digit10\n", "s.txt:1: unknown key \"Digit10\""},
        {"tap-object\n", "s.txt:1: tap-object takes 1 argument (tap-object PATH) but has 0"},
        {"expect-shown Canvas//Title\n", "s.txt:1: bad object path \"Canvas//Title\""},
        {"expect-text Canvas/Title\n", "s.txt:1: expect-text needs a path and a text"},
        {"screenshot\n", "s.txt:1: screenshot takes 1 argument"},
        {"dump a.json b.json\n", "s.txt:1: dump takes 1 argument"},
        {"tap 1 2 # the comment hides nothing\ntap 1 2 3\n", "s.txt:2: tap takes 2 arguments"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto s = Script::Parse(c.text, "s.txt", error);
        EXPECT_FALSE(s) << c.text;
        // Compares the start of the message only, so a case may stop before the usage hint that
        // some messages end with.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "script: " << c.text << "\nerror: " << error;
    }
}

// Limits are inclusive: 86400 seconds, coordinate 10000 and 0 all pass, while the table above
// shows 86400.5 and 10000.5 being refused.
TEST(Script, TheBoundsThemselvesAreAccepted) {
    std::string error;
    auto s = Script::Parse("wait 86400\nswipe 0 10000 10000 0 86400\ntouch-down 10000 10000\n", "s.txt", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->commands()[1].numbers, (std::vector<double>{0, 10000, 10000, 0, 86400}));
}

// Names are case-sensitive: letters are single capitals, digits are "Digit" plus one figure, and
// the enter key goes by "Return". F11 is known but F12 is not.
TEST(Script, KeyNames) {
    for (const char* k : {"Escape", "Back", "LeftControl", "RightShift", "Space", "Return", "F11", "Down", "Tab", "A", "Z",
                          "Digit0", "Digit9"})
        EXPECT_TRUE(Script::IsKeyName(k)) << k;
    for (const char* k : {"", "escape", "F12", "AA", "Digit", "DigitX", "Enter"}) EXPECT_FALSE(Script::IsKeyName(k)) << k;
}

// The error must contain the path as it was given, so that the user can tell which file was not
// found.
TEST(Script, LoadReportsAMissingFile) {
    std::string error;
    EXPECT_FALSE(Script::Load("no/such/script.txt", error));
    EXPECT_NE(error.find("no/such/script.txt"), std::string::npos) << error;
}
