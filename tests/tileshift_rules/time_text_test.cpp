/*
 * Compares durations and clock times with the exact texts expected for them.
 */
#include <gtest/gtest.h>

#include "tileshift/rules/time_text.h"

using Tileshift::TimeText;

TEST(TimeText, DurationsDropTheHoursWhenThereAreNoneAndWholeDays) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Whole days vanish before the hours are looked at: 24 * 3600 + 61 leaves 61 seconds, so
    // "01m:01s" without an hour part.
    for (const Case& c : {Case{0, "00m:00s"}, Case{59, "00m:59s"}, Case{75, "01m:15s"}, Case{3599, "59m:59s"},
                          Case{3600, "01h:00m:00s"}, Case{3675, "01h:01m:15s"}, Case{36000, "10h:00m:00s"},
                          Case{24 * 3600, "00m:00s"}, Case{25 * 3600, "01h:00m:00s"}, Case{24 * 3600 + 61, "01m:01s"}})
        EXPECT_EQ(TimeText::Duration(c.seconds), c.text) << c.seconds;
}

TEST(TimeText, TheClockShowsAtLeastTwoDigitsEach) {
    struct Case {
        int minutes, seconds;
        const char* text;
    };
    // Two digits are a minimum, not a limit, and minutes are not carried into hours: 105 stays
    // 105.
    for (const Case& c : {Case{0, 1, "00:01"}, Case{0, 7, "00:07"}, Case{0, 59, "00:59"}, Case{1, 0, "01:00"},
                          Case{12, 30, "12:30"}, Case{105, 2, "105:02"}})
        EXPECT_EQ(TimeText::Clock(c.minutes, c.seconds), c.text) << c.minutes << ":" << c.seconds;
}
