#include "platform/video/reference_frame.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ReferenceFrame::FitOutput(float outputWidth, float outputHeight) {
    if (!(outputWidth > 0) || !(outputHeight > 0)) return false;
    float before = height_;
    // Whole reference pixels, so a frame of 1080 x 1920 output pixels is exactly 1920 tall.
    SetHeight(std::round(kWidth * outputHeight / outputWidth));
    return height_ != before;
}

void ReferenceFrame::SetHeight(float height) {
    if (!std::isfinite(height)) return;
    height_ = std::clamp(height, kMinHeight, kMaxHeight);
}

}  // namespace engine
