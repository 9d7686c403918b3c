#pragma once

namespace engine {

// How long a window's frames last. 60 frames a second while anything moves; after some frames that
// showed nothing new (no input, no script running) the next ones last longer: input still wakes
// the loop at once, and timers run late by at most the longer frame. A slow animation that moves a
// pixel every few frames keeps the full rate, so it does not stutter. In the background longer
// still (a phone's battery).
class FramePacing {
public:
    static constexpr double kFrame = 0.016;
    static constexpr double kIdleFrame = 0.050;
    static constexpr double kPausedFrame = 0.100;
    static constexpr int kIdleAfterFrames = 8;

    // The length, in seconds, of the frame that just ran: `busy` when it showed something new, had
    // input or a script running; `paused` when the application is in the background.
    double Period(bool busy, bool paused);

private:
    int unchanged_ = 0;  // frames in a row that were not busy
};

}  // namespace engine
