/*
 * Fits a fixed-size picture into a target rectangle by one of two paths. An exact whole multiple
 * is filled by repeating pixels; other sizes go through an area average whose weights are planned
 * per axis and kept in the object. A repeated size therefore reuses the plan, and only a changed
 * width or height rebuilds its axis.
 */
#include "frontends/sdl2/frame_scaler.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/screen.h"

namespace sdl_front {
namespace {
constexpr int W = screen::WIDTH;
constexpr int H = screen::HEIGHT;
}  // namespace

// Source pixel i covers [i * target, (i + 1) * target), target pixel t covers
// [t * source, (t + 1) * source): the overlap is the share, in whole numbers.
void FrameScaler::plan(Axis& axis, int target, int source) {
    // Only the target is compared, so an axis must be given the same source length each time. The
    // initial 0 never matches, since scale turns away sizes below 1.
    if (axis.target == target) return;
    axis.target = target;
    axis.spans.clear();
    axis.weights.clear();
    for (int t = 0; t < target; ++t) {
        // With source 640 and target 480, pixel 0 covers 0 to 640: source pixel 0 gives 480 and
        // pixel 1 gives 160, together 640. Pixel 1 covers 640 to 1280 and takes 320 each from
        // source pixels 1 and 2.
        const long begin = long(t) * source, end = long(t + 1) * source;
        const int first = int(begin / target);
        Span span{first, 0, int(axis.weights.size())};
        for (int i = first; i < source && long(i) * target < end; ++i) {
            const long overlap = std::min(end, long(i + 1) * target) - std::max(begin, long(i) * target);
            axis.weights.push_back(std::uint32_t(overlap));
            ++span.count;
        }
        axis.spans.push_back(span);
    }
}

void FrameScaler::scale(const std::uint32_t* frame, std::uint32_t* out, std::size_t pitch_words, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const int scale = w / W;
    // 1280 x 960 passes with scale 2; 1300 x 960 also gives scale 2 but fails the width test and
    // is averaged.
    if (scale >= 1 && w == W * scale && h == H * scale) {
        for (int y = 0; y < H; ++y) {
            std::uint32_t* row = out + std::size_t(y) * scale * pitch_words;
            const std::uint32_t* in = frame + std::size_t(y) * W;
            if (scale == 1) {
                std::memcpy(row, in, W * sizeof *in);
                continue;
            }
            for (int x = 0; x < W; ++x) std::fill_n(row + x * scale, scale, in[x]);
            // The first row of the block is finished by now and serves as the source for its
            // copies; words beyond w in the pitch stay untouched.
            for (int r = 1; r < scale; ++r) std::memcpy(row + r * pitch_words, row, std::size_t(w) * sizeof *row);
        }
        return;
    }
    // Smaller than the frame: each target pixel is the average of the area it covers.
    plan(columns_, w, W);
    plan(rows_, h, H);
    // The total is 307200, so a channel sums to at most 255 * 307200 = 78336000, which fits 32
    // bits even with the rounding half added.
    const std::uint32_t total = std::uint32_t(W) * H;  // the shares' product adds up to this
    for (int y = 0; y < h; ++y) {
        const Span& rs = rows_.spans[std::size_t(y)];
        std::uint32_t* row = out + std::size_t(y) * pitch_words;
        for (int x = 0; x < w; ++x) {
            const Span& cs = columns_.spans[std::size_t(x)];
            std::uint32_t r = 0, g = 0, b = 0;
            for (int j = 0; j < rs.count; ++j) {
                const std::uint32_t wy = rows_.weights[std::size_t(rs.offset + j)];
                const std::uint32_t* in = frame + std::size_t(rs.first + j) * W + cs.first;
                for (int i = 0; i < cs.count; ++i) {
                    const std::uint32_t share = wy * columns_.weights[std::size_t(cs.offset + i)];
                    const std::uint32_t p = in[i];
                    r += (p >> 16 & 0xFF) * share;
                    g += (p >> 8 & 0xFF) * share;
                    b += (p & 0xFF) * share;
                }
            }
            // Adding half the total rounds to nearest. The top byte of the word stays 0.
            row[x] = (r + total / 2) / total << 16 | (g + total / 2) / total << 8 | (b + total / 2) / total;
        }
    }
}

}  // namespace sdl_front
