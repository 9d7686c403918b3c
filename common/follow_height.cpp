/*
 * Polls the reference height each update; the starting -1 forces the first arrangement.
 */
#include "common/follow_height.h"

#include "platform/video/reference_frame.h"

void FollowHeight::OnUpdate() {
    const float height = engine::ReferenceFrame::Height();
    if (height == arrangedFor_ || !arrange) return;
    arrangedFor_ = height;
    arrange(height);
}
