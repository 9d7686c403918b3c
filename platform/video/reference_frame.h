#pragma once

namespace engine {

// The reference frame every layout, script coordinate and drawing rectangle is given in: always
// 1080 pixels wide, and as tall as the screen's aspect makes it (1920 on a 9:16 screen, the layouts'
// design size and the headless default). Aspects from 4:3 to 21:9 are followed; a screen outside
// them shows the nearest one, centred. One value per run: the backend sets it from its output size
// before a frame, and everything reads it while the frame runs.
class ReferenceFrame {
public:
    static constexpr float kWidth = 1080;
    static constexpr float kDesignHeight = 1920;
    static constexpr float kMinHeight = kWidth * 4 / 3;
    static constexpr float kMaxHeight = kWidth * 21 / 9;

    static float Height() { return height_; }
    // Sets the height for an output of this many pixels (any unit); a zero size changes nothing.
    // Returns whether the height changed.
    static bool FitOutput(float outputWidth, float outputHeight);
    // Sets the height itself, kept inside the followed aspects.
    static void SetHeight(float height);

private:
    static inline float height_ = kDesignHeight;
};

}  // namespace engine
