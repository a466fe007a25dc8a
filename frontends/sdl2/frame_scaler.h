// The 640 x 480 picture (0x00RRGGBB words) into a rectangle of the window: a whole-number scale
// repeats each pixel, crisp; a rectangle smaller than the frame averages the pixels each target
// pixel covers, so thin lines and text fade instead of vanishing.
// No SDL types: the scaling is tested on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sdl_front {

class FrameScaler {
public:
    // frame: 640 x 480 words, row after row; out: rows of pitch_words words, w x h written.
    void scale(const std::uint32_t* frame, std::uint32_t* out, std::size_t pitch_words, int w, int h);

private:
    // One target column (or row): the source pixels it covers, from first on, and their shares
    // of it (weights[offset...]; the shares of one target pixel add up to the source length).
    struct Span {
        int first, count, offset;
    };
    struct Axis {
        int target = 0;
        std::vector<Span> spans;
        std::vector<std::uint32_t> weights;
    };
    static void plan(Axis& axis, int target, int source);
    Axis columns_, rows_;
};

}  // namespace sdl_front
