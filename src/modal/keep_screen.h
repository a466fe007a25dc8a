// The one guard for what a window changes while it is open: it notes the colour variables it is
// given (and, when asked, the graphics library's viewport, text window, drawing and fill colour)
// and puts them back when its scope ends, on every way out.
//
//     modal::KeepScreen keep{modal::KEEP_TEXT_WINDOW, text_colour, background_colour};
#pragma once

#include <tuple>

#include "platform/graphics/graphics.h"

namespace modal {

inline constexpr unsigned KEEP_VIEWPORT = 1;
inline constexpr unsigned KEEP_TEXT_WINDOW = 2;  // setting it back puts the text position at (1, 1)
inline constexpr unsigned KEEP_DRAWING_COLOUR = 4;
inline constexpr unsigned KEEP_FILL_COLOUR = 8;
inline constexpr unsigned KEEP_DRAWING_COLOURS = KEEP_DRAWING_COLOUR | KEEP_FILL_COLOUR;

// The graphics library's part, for any set of variables.
class KeptGraphics {
public:
    explicit KeptGraphics(unsigned what);
    ~KeptGraphics();
    KeptGraphics(const KeptGraphics&) = delete;
    KeptGraphics& operator=(const KeptGraphics&) = delete;

private:
    unsigned what_;
    gfx::Viewport viewport_;
    gfx::TextWindow text_window_;
    int colour_, fill_colour_;
};

template <class... Values>
class KeepScreen {
public:
    explicit KeepScreen(unsigned what, Values&... variables)
        : graphics_(what), variables_(variables...), values_(variables...) {}
    ~KeepScreen() { variables_ = values_; }
    KeepScreen(const KeepScreen&) = delete;
    KeepScreen& operator=(const KeepScreen&) = delete;

private:
    KeptGraphics graphics_;  // put back after the variables
    std::tuple<Values&...> variables_;
    std::tuple<Values...> values_;
};

template <class... Values>
KeepScreen(unsigned, Values&...) -> KeepScreen<Values...>;

}  // namespace modal
