// A headless run of a program on the stand-in layer: scripted input on virtual time, PNG shots
// and the interface-text grid read back from the screen. zep-headless and the flow tests both
// drive programs through it.
//
// Steps run in order, one at a time: the next step is taken only when the program asks for
// input while the key buffer is empty and no click is still in progress, so a shot, a text
// read-back or a check sees the screen exactly as the program stands waiting for the next key.
// When the steps are used up and the program waits for input, the run ends with status 0.
// While a pressed button is held, steps go on even when the program only watches the mouse:
// keys then wait in the buffer as they would for a person. A run in which the program polls a
// million times without taking a key and without a step to give is stuck: it ends with
// STALLED_STATUS and a step error that says so, so a test fails instead of hanging.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace headless {

enum class Button { Left = 1, Right = 2 };

inline constexpr int STALLED_STATUS = 124;

struct Options {
    std::optional<platform::Date> today;  // default: the system's date
    bool mouse = true;                    // a mouse driver is present
    bool ems = true;                      // an expanded-memory manager is present
    int ems_pages = 64;                   // free pages of the manager
    std::optional<std::uint16_t> free_paragraphs;  // largest free DOS block
    bool graphics = true;                 // false: no display can be had
    bool echo_stdout = false;             // also print text-mode output on our stdout
};

class Session {
public:
    explicit Session(Options options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // ---- steps -----------------------------------------------------------------------
    // An unknown key name, a character outside code page 437 or a position off the screen
    // throws std::invalid_argument. type queues one step per character: each is taken only when
    // the program has consumed the previous one, as a person types. A click holds its button
    // for 100 ms of virtual time; every poll that finds nothing new advances the clock by 1 ms.
    Session& key(std::string_view name);            // "Enter", "F1", "Alt+X", "Ctrl+PgDn" ...
    Session& type(std::string_view utf8);           // each character as its keystroke
    Session& click(int x, int y, Button button = Button::Left);  // press, hold, release
    Session& press(int x, int y, Button button = Button::Left);  // press and keep holding
    Session& release();
    Session& move(int x, int y);
    Session& close_window();                        // the window's close button ("close")
    Session& shot(std::string png_path);
    Session& text(std::string path);                // the 30 x 80 grid as UTF-8 lines
    Session& title(std::string path);               // the window's title as the program set it
    Session& check(std::function<void()> fn);       // runs with the program waiting
    // One line of the script language ("key Enter", "type Müller", "# comment", ...);
    // false when the line is not understood.
    bool script_line(std::string_view line);
    bool load_script(const std::string& path);      // false when unreadable or a line is bad

    // Why the last script_line / load_script failed ("FILE:LINE: ..." for load_script).
    const std::string& script_error() const;

    // Runs the program until it ends (its status, -1 as 255) or the steps are used up (0).
    int run(const std::function<int()>& program);
    std::size_t steps_left() const;                 // steps the program never asked for
    // Steps that could not be carried out (a shot or text file that could not be written).
    const std::vector<std::string>& step_errors() const;

    // ---- read-back (inside check() or after run()) ------------------------------------
    std::string text_row(int row) const;            // row 0..29, 80 characters, UTF-8
    std::vector<std::string> text_grid() const;     // 30 rows
    std::uint8_t pixel(int x, int y) const;         // colour index
    std::vector<std::uint8_t> frame() const;        // 640 x 480 colour indices
    const std::string& stdout_text() const;         // what the program printed in text mode
    const std::string& window_title() const;        // "" until the program sets one
    std::uint64_t virtual_time_us() const;
    bool write_png(const std::string& path) const;

    struct Impl;

private:
    Impl* impl_;
};

// The interface-text grid of the current screen (30 rows of 80 UTF-8 characters): each cell is
// matched against the 8 x 16 font, whatever its two colours; unknown cells read as '?'.
std::vector<std::string> read_text_grid();
std::string read_text_row(int row);  // one row of it ("" outside 0..29)

}  // namespace headless
