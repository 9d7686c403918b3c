/*
 * Counts quiet frames in a row: unless paused, the eighth lasts 0.050 seconds.
 */
#include "platform/runtime/frame_pacing.h"

namespace engine {

double FramePacing::Period(bool busy, bool paused) {
    unchanged_ = busy ? 0 : unchanged_ + 1;
    if (paused) return kPausedFrame;
    return unchanged_ >= kIdleAfterFrames ? kIdleFrame : kFrame;
}

}  // namespace engine
