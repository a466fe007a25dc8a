// Reading the interface text and colours of the screen in flow tests, and letting a program run
// to its end.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "frontends/headless/session.h"

namespace test_support {

// True when some row of the 80 x 30 text grid holds the UTF-8 text.
inline bool screen_shows(std::string_view utf8) {
    for (const std::string& row : headless::read_text_grid())
        if (row.find(utf8) != std::string::npos) return true;
    return false;
}

// Colours of the pixels of one 8 x 16 text cell (column, row; both from 0).
inline std::set<int> cell_colours(const headless::Session& s, int column, int row) {
    std::set<int> colours;
    for (int y = 16 * row; y < 16 * row + 16; ++y)
        for (int x = 8 * column; x < 8 * column + 8; ++x) colours.insert(s.pixel(x, y));
    return colours;
}

// The step after a key is taken at the program's next wait for input, which is usually still
// inside the box the key answered (waiting for the button's release). Pointer moves to the
// bottom-right corner, which no box reaches, let the program go on: to its next box before a
// check, or to its end before the script is used up.
inline headless::Session& settle(headless::Session& session, int moves = 50) {
    for (int i = 0; i < moves; ++i) session.move(639, 479);
    return session;
}

}  // namespace test_support
