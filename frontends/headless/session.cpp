#include "frontends/headless/session.h"

#include <charconv>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "frontends/headless/png_shot.h"
#include "frontends/system_date.h"
#include "platform/bios/key_names.h"
#include "platform/bios/keyboard.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/ems/ems.h"
#include "platform/graphics/screen.h"
#include "platform/mouse/mouse.h"

namespace headless {
namespace {

// A click holds its button this long in virtual time, so every handler of one loop turn (and
// the loop's wait for the release) sees the button down.
constexpr std::uint64_t CLICK_HOLD_US = 100'000;
// Virtual time that passes whenever the program finds no new input.
constexpr std::uint64_t IDLE_POLL_US = 1'000;

struct Step {
    enum class Kind { Key, Click, Press, Release, Move, Close, Shot, Text, Title, Check } kind;
    bios::KeyStroke key{};
    int x = 0, y = 0;
    int buttons = 0;
    std::string path;
    std::function<void()> fn;
};

// ---- parsing --------------------------------------------------------------------------------

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

bool parse_int(std::string_view s, int& value) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc{} && end == s.data() + s.size();
}

// Empty string: fine; otherwise why not.
std::string key_step(std::string_view name, std::vector<Step>& out) {
    std::optional<bios::KeyStroke> k = bios::key_by_name(name);
    if (!k) return "unknown key name '" + std::string(name) + "'";
    out.push_back(Step{Step::Kind::Key, *k});
    return {};
}

// One key step per character: each is taken only when the program has consumed the previous
// one and waits again, as a person types.
std::string type_steps(std::string_view utf8, std::vector<Step>& out) {
    if (utf8.empty()) return "nothing to type";
    std::vector<Step> keys;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t start = i;
        int c = cp437::from_unicode(cp437::decode_utf8(utf8, i));
        if (c < 0x20 || c == 0x7F)
            return "cannot type '" + std::string(utf8.substr(start, i - start)) +
                   "' (not a printable code page 437 character; use key for control keys)";
        std::uint8_t ch = std::uint8_t(c);
        keys.push_back(Step{Step::Kind::Key, bios::KeyStroke{ch, bios::scan_code_for_character(ch)}});
    }
    out.insert(out.end(), keys.begin(), keys.end());
    return {};
}

std::string check_position(int x, int y) {
    if (x < 0 || x >= screen::WIDTH || y < 0 || y >= screen::HEIGHT)
        return "position " + std::to_string(x) + " " + std::to_string(y) +
               " is outside the 640 x 480 screen";
    return {};
}

std::string pointer_step(Step::Kind kind, int x, int y, Button button, std::vector<Step>& out) {
    if (std::string e = check_position(x, y); !e.empty()) return e;
    Step s{kind};
    s.x = x;
    s.y = y;
    s.buttons = int(button);
    out.push_back(std::move(s));
    return {};
}

std::string file_step(Step::Kind kind, std::string path, std::vector<Step>& out) {
    if (path.empty()) return "a file name is missing";
    Step s{kind};
    s.path = std::move(path);
    out.push_back(std::move(s));
    return {};
}

// One script line into steps (none for blank lines and comments).
std::string parse_line(std::string_view raw, std::vector<Step>& out) {
    while (!raw.empty() && (raw.back() == '\r' || raw.back() == '\n')) raw.remove_suffix(1);
    std::string_view line = raw;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (trim(line).empty() || line.front() == '#') return {};

    std::size_t end = line.find_first_of(" \t");
    std::string_view command = line.substr(0, end);
    // The text of type is the rest of the line after one separator, blanks included.
    std::string_view rest = end == std::string_view::npos ? std::string_view{} : line.substr(end + 1);
    std::vector<std::string_view> args = words(rest);

    if (command == "type") return type_steps(rest, out);
    if (command == "key") {
        if (args.size() != 1) return "expected: key NAME";
        return key_step(args[0], out);
    }
    if (command == "click" || command == "press" || command == "move") {
        bool is_move = command == "move";
        int x = 0, y = 0;
        Button button = Button::Left;
        bool ok = args.size() == 2 || (!is_move && args.size() == 3);
        ok = ok && parse_int(args[0], x) && parse_int(args[1], y);
        if (ok && args.size() == 3) {
            if (args[2] == "left") button = Button::Left;
            else if (args[2] == "right") button = Button::Right;
            else ok = false;
        }
        if (!ok) return is_move ? "expected: move X Y" : "expected: " + std::string(command) + " X Y [left|right]";
        Step::Kind kind = is_move ? Step::Kind::Move : command == "click" ? Step::Kind::Click : Step::Kind::Press;
        return pointer_step(kind, x, y, button, out);
    }
    if (command == "release") {
        if (!args.empty()) return "expected: release";
        out.push_back(Step{Step::Kind::Release});
        return {};
    }
    if (command == "close") {
        if (!args.empty()) return "expected: close";
        out.push_back(Step{Step::Kind::Close});
        return {};
    }
    if (command == "shot") return file_step(Step::Kind::Shot, std::string(trim(rest)), out);
    if (command == "text") return file_step(Step::Kind::Text, std::string(trim(rest)), out);
    if (command == "title") return file_step(Step::Kind::Title, std::string(trim(rest)), out);
    return "unknown command '" + std::string(command) + "'";
}

bool write_title_file(const std::string& path, const std::string& title) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << title << '\n';
    out.flush();
    return bool(out);
}

bool write_text_file(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& row : read_text_grid()) out << row << '\n';
    out.flush();
    return bool(out);
}

}  // namespace

// ---- the host -------------------------------------------------------------------------------

struct Session::Impl final : platform::Host {
    Options options;
    std::vector<Step> steps;
    std::size_t next = 0;
    std::uint64_t clock_us = 0;
    std::optional<std::uint64_t> release_at;  // a click is in progress until then
    bool press_held = false;                   // a press step holds the button
    long mouse_only_polls = 0;
    static constexpr long MOUSE_ONLY_POLL_LIMIT = 10000;  // 10 s of virtual time
    // Polls in a row in which the program took no input and no step could be given: past the
    // limit the run is stuck (a loop that never reads the keys waiting for it), and it ends
    // with an error instead of spinning for ever.
    long stalled_polls = 0;
    std::size_t keys_seen = 0;
    static constexpr long STALL_LIMIT = 1'000'000;
    std::string out;
    std::string title;  // as the program set it
    std::string error;
    std::vector<std::string> step_errors;

    bool enter_graphics() override { return options.graphics; }
    void leave_graphics() override {}

    void poll(bool idle) override {
        note_progress();
        if (!idle) return;
        clock_us += IDLE_POLL_US;
        if (release_at) {
            if (clock_us >= *release_at) {
                release_at.reset();
                mouse::host_buttons(0);
            }
            return;
        }
        const bool mouse_only = platform::current_poll_source() == platform::PollSource::Mouse;
        // While a pressed button is held the program watches only the mouse; the steps go on
        // (keys wait in the buffer, as they would for a person holding the button) until the
        // release comes.
        if (bios::keys_queued() > 0 && !(mouse_only && press_held)) return;
        if (mouse_only && !press_held) {
            // Only the mouse is watched (a wait for a release, say): the screen is not yet where
            // the program will wait for its next key. A loop that never looks at the keyboard
            // gets the next step after a long while all the same.
            if (++mouse_only_polls < MOUSE_ONLY_POLL_LIMIT) return;
        }
        mouse_only_polls = 0;
        while (next < steps.size()) {
            Step s = steps[next++];  // a check may add steps
            if (carry_out(s)) {
                stalled_polls = 0;
                keys_seen = bios::keys_queued();
                return;
            }
        }
        throw platform::ProgramExit{0};
    }

    // Counts the polls since the program last took a key or the script last gave a step.
    void note_progress() {
        const std::size_t queued = bios::keys_queued();
        if (queued < keys_seen) stalled_polls = 0;
        keys_seen = queued;
        if (++stalled_polls <= STALL_LIMIT) return;
        step_errors.push_back("the program took no input for " + std::to_string(STALL_LIMIT) +
                              " polls with " + std::to_string(queued) + " key(s) waiting and " +
                              std::to_string(steps.size() - next) +
                              " step(s) left: the run is stuck and was stopped");
        throw platform::ProgramExit{STALLED_STATUS};
    }

    // True when the step gave the program input to react to.
    bool carry_out(const Step& s) {
        switch (s.kind) {
            case Step::Kind::Key:
                bios::push_key(s.key);
                return true;
            case Step::Kind::Click:
                mouse::host_move(s.x, s.y);
                mouse::host_buttons(s.buttons);
                release_at = clock_us + CLICK_HOLD_US;
                platform::note_input();
                return true;
            case Step::Kind::Press:
                mouse::host_move(s.x, s.y);
                mouse::host_buttons(s.buttons);
                press_held = true;
                platform::note_input();
                return true;
            case Step::Kind::Release:
                mouse::host_buttons(0);
                press_held = false;
                platform::note_input();
                return true;
            case Step::Kind::Close:
                platform::request_close();
                return true;
            case Step::Kind::Move:
                mouse::host_move(s.x, s.y);
                platform::note_input();
                return true;
            case Step::Kind::Shot:
                if (!write_frame_png(s.path)) step_errors.push_back("cannot write the shot " + s.path);
                return false;
            case Step::Kind::Text:
                if (!write_text_file(s.path)) step_errors.push_back("cannot write the text " + s.path);
                return false;
            case Step::Kind::Title:
                if (!write_title_file(s.path, title)) step_errors.push_back("cannot write the title " + s.path);
                return false;
            case Step::Kind::Check:
                s.fn();
                return false;
        }
        return false;
    }

    std::uint64_t now_us() override { return clock_us; }
    void wait_us(std::uint32_t us) override { clock_us += us; }
    platform::Date today() override { return options.today ? *options.today : frontend::system_date(); }
    // A run with a date of its own keeps a clock of its own too: 10:00 when it starts, then its
    // virtual time, so that what it writes is the same on every run.
    platform::Time time_of_day() override {
        if (!options.today) return Host::time_of_day();
        const std::uint64_t seconds = 10 * 3600 + clock_us / 1000000;
        return platform::Time{int(seconds / 3600 % 24), int(seconds / 60 % 60), int(seconds % 60)};
    }

    void text_out(std::string_view utf8) override {
        out.append(utf8);
        if (options.echo_stdout) {
            std::fwrite(utf8.data(), 1, utf8.size(), stdout);
            std::fflush(stdout);
        }
    }

    void set_title(std::string_view utf8) override { title = std::string(utf8); }

    void add(std::string problem) {
        if (!problem.empty()) throw std::invalid_argument(problem);
    }
};

// ---- the session ----------------------------------------------------------------------------

Session::Session(Options options) : impl_(new Impl) { impl_->options = std::move(options); }

Session::~Session() {
    platform::set_host(nullptr);
    delete impl_;
}

Session& Session::key(std::string_view name) {
    impl_->add(key_step(name, impl_->steps));
    return *this;
}

Session& Session::type(std::string_view utf8) {
    impl_->add(type_steps(utf8, impl_->steps));
    return *this;
}

Session& Session::click(int x, int y, Button button) {
    impl_->add(pointer_step(Step::Kind::Click, x, y, button, impl_->steps));
    return *this;
}

Session& Session::press(int x, int y, Button button) {
    impl_->add(pointer_step(Step::Kind::Press, x, y, button, impl_->steps));
    return *this;
}

Session& Session::release() {
    impl_->steps.push_back(Step{Step::Kind::Release});
    return *this;
}

Session& Session::close_window() {
    impl_->steps.push_back(Step{Step::Kind::Close});
    return *this;
}

Session& Session::move(int x, int y) {
    impl_->add(pointer_step(Step::Kind::Move, x, y, Button::Left, impl_->steps));
    return *this;
}

Session& Session::shot(std::string png_path) {
    impl_->add(file_step(Step::Kind::Shot, std::move(png_path), impl_->steps));
    return *this;
}

Session& Session::text(std::string path) {
    impl_->add(file_step(Step::Kind::Text, std::move(path), impl_->steps));
    return *this;
}

Session& Session::title(std::string path) {
    impl_->add(file_step(Step::Kind::Title, std::move(path), impl_->steps));
    return *this;
}

Session& Session::check(std::function<void()> fn) {
    Step s{Step::Kind::Check};
    s.fn = std::move(fn);
    impl_->steps.push_back(std::move(s));
    return *this;
}

bool Session::script_line(std::string_view line) {
    impl_->error = parse_line(line, impl_->steps);
    return impl_->error.empty();
}

bool Session::load_script(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        impl_->error = path + ": cannot be read";
        return false;
    }
    // All or nothing: a bad line leaves the steps as they were.
    std::vector<Step> parsed;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (std::string e = parse_line(line, parsed); !e.empty()) {
            impl_->error = path + ":" + std::to_string(number) + ": " + e;
            return false;
        }
    }
    impl_->steps.insert(impl_->steps.end(), std::make_move_iterator(parsed.begin()),
                        std::make_move_iterator(parsed.end()));
    impl_->error.clear();
    return true;
}

const std::string& Session::script_error() const { return impl_->error; }

int Session::run(const std::function<int()>& program) {
    platform::set_host(impl_);
    mouse::configure(impl_->options.mouse);
    ems::configure(impl_->options.ems, impl_->options.ems_pages);
    if (impl_->options.free_paragraphs) dos::set_largest_free_paragraphs(*impl_->options.free_paragraphs);
    bios::clear_keys();
    impl_->release_at.reset();
    return platform::run_program(program);  // an ended script is an ended program too
}

std::size_t Session::steps_left() const { return impl_->steps.size() - impl_->next; }
const std::vector<std::string>& Session::step_errors() const { return impl_->step_errors; }

std::string Session::text_row(int row) const { return read_text_row(row); }
std::vector<std::string> Session::text_grid() const { return read_text_grid(); }

std::uint8_t Session::pixel(int x, int y) const {
    if (x < 0 || x >= screen::WIDTH || y < 0 || y >= screen::HEIGHT) return 0;
    return screen::get().pixels[std::size_t(y) * screen::WIDTH + std::size_t(x)];
}

std::vector<std::uint8_t> Session::frame() const {
    const auto& p = screen::get().pixels;
    return std::vector<std::uint8_t>(p.begin(), p.end());
}

const std::string& Session::stdout_text() const { return impl_->out; }
const std::string& Session::window_title() const { return impl_->title; }
std::uint64_t Session::virtual_time_us() const { return impl_->clock_us; }
bool Session::write_png(const std::string& path) const { return write_frame_png(path); }

}  // namespace headless
