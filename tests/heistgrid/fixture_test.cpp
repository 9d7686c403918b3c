// What one test leaves in the process (content faults, log lines, a screen height, a started
// analytics service, a date, a content folder) never reaches the next one.
#include "common/analytics_events.h"
#include "heistgrid_fixture.h"
#include "platform/core/content.h"
#include "platform/core/content_faults.h"
#include "platform/core/log.h"
#include "platform/services/calendar.h"
#include "platform/video/reference_frame.h"

namespace {
using namespace engine;

const Date kSetDate{2001, 2, 3};

// Runs a fixture's steps by hand, as the test runner would around two tests in one process.
class Probe : public HeistgridFixture {
public:
    void TestBody() override {}
    void Begin() { SetUp(); }
    void End() { TearDown(); }
    // A test that met an unplayable level on a short screen with a date of its own.
    void LeaveMess() {
        ReferenceFrame::SetHeight(1440);
        Calendar::SetTodayForTests(kSetDate);
        StartPlay(Lines({"33+73"}), 1);
        runner->RunFrames(2);
        ASSERT_EQ(ContentFaults::Count(), 1);
        ASSERT_TRUE(AnalyticsEvents::analyticsInitialized) << "the module's start-up objects ran";
    }
};

void ExpectClean(const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(ContentFaults::Count(), 0);
    EXPECT_FALSE(ContentFaults::TakeUnplayable());
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_EQ(ReferenceFrame::Height(), ReferenceFrame::kDesignHeight);
    EXPECT_FALSE(AnalyticsEvents::analyticsInitialized);
    EXPECT_FALSE(Calendar::Today() == kSetDate);
    EXPECT_NE(Content::Dir(), "nowhere");
}

}  // namespace

TEST(GameFixtureReset, EveryTestStartsFromACleanProcess) {
    {
        Probe first;
        first.Begin();
        first.LeaveMess();
        first.End();
    }
    ExpectClean("after a fixture's test");

    // A test without the fixture leaves the same kinds of state behind.
    ContentFaults::ReportUnplayable("content/x.txt: broken", "This level could not be loaded.");
    ReferenceFrame::SetHeight(2400);
    AnalyticsEvents::analyticsInitialized = true;
    Calendar::SetTodayForTests(kSetDate);
    Content::SetDirForTests("nowhere");
    Probe next;
    next.Begin();
    ExpectClean("before a fixture's test");
    next.End();
}
