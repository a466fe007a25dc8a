// The one guard for what a window changes while it is open: it notes the colour variables it is
// given (and, when asked, the graphics library's viewport, text window, drawing and fill colour)
// and puts them back when its scope ends, on every way out.
//
//     modal::KeepScreen keep{modal::KEEP_TEXT_WINDOW, text_colour, background_colour};
#pragma once

#include <tuple>

#include "platform/graphics/graphics.h"

namespace modal {

inline constexpr unsigned KEEP_VIEWPORT = gfx::KEEP_VIEWPORT;
inline constexpr unsigned KEEP_TEXT_WINDOW = gfx::KEEP_TEXT_WINDOW;
inline constexpr unsigned KEEP_DRAWING_COLOUR = gfx::KEEP_DRAWING_COLOUR;
inline constexpr unsigned KEEP_FILL_COLOUR = gfx::KEEP_FILL_COLOUR;
inline constexpr unsigned KEEP_DRAWING_COLOURS = KEEP_DRAWING_COLOUR | KEEP_FILL_COLOUR;

template <class... Values>
class KeepScreen {
public:
    explicit KeepScreen(unsigned what, Values&... variables)
        : graphics_(what), variables_(variables...), values_(variables...) {}
    ~KeepScreen() { variables_ = values_; }
    KeepScreen(const KeepScreen&) = delete;
    KeepScreen& operator=(const KeepScreen&) = delete;

private:
    gfx::KeptSettings graphics_;  // put back after the variables
    std::tuple<Values&...> variables_;
    std::tuple<Values...> values_;
};

template <class... Values>
KeepScreen(unsigned, Values&...) -> KeepScreen<Values...>;

}  // namespace modal
