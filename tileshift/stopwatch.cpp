/*
 * Counts play time with a tick that re-arms itself after each second. OnStart makes the first tick
 * itself, so the count opens at 1, not 0.
 */
#include "tileshift/stopwatch.h"

#include "platform/ui/text.h"
#include "tileshift/rules/time_text.h"

namespace Tileshift {

void Stopwatch::OnStart() { AddToSeconds(); }

void Stopwatch::AddToSeconds() {
    seconds += 1;
    if (seconds >= 60) {
        seconds = 0;
        minutes += 1;
    }
    if (timeText) timeText->text = GetTime();
    Invoke(&Stopwatch::AddToSeconds, 1.0);
}

void Stopwatch::StopTime() { CancelInvoke(&Stopwatch::AddToSeconds); }

std::string Stopwatch::GetTime() const { return TimeText::Clock(minutes, seconds); }

}  // namespace Tileshift
