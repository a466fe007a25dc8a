// The one modal loop, driven by a scripted input: which button or hook ends a dialog, when a
// button shows pressed, and how keys and clicks share a turn.
#include "modal/modal_dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One thing the user does; a click holds the left button for one mouse read.
struct Step {
    int key = -1, extended = 0;  // key -1: a click at (x, y)
    int x = 0, y = 0;
};
Step key(int k, int extended = 0) { return Step{k, extended}; }
Step click(int x, int y) { return Step{-1, 0, x, y}; }

struct Script {
    std::deque<Step> steps;
    std::vector<int> pressed;  // results of the buttons shown pressed, in order
    std::vector<std::string> log;
    int mouse_reads = 0;
};
Script* script = nullptr;

struct RanDry {};

int key_waiting() {
    if (script->steps.empty()) throw RanDry{};
    return script->steps.front().key >= 0;
}
void read_key(int& key, int& extended) {
    key = script->steps.front().key;
    extended = script->steps.front().extended;
    script->steps.pop_front();
}
MouseState mouse() {
    ++script->mouse_reads;
    if (script->steps.empty() || script->steps.front().key >= 0) return MouseState{0, 0, 0, 0};
    const Step s = script->steps.front();
    script->steps.pop_front();
    return MouseState{std::int16_t(s.x), std::int16_t(s.y), 1, 0};
}
const modal::Input INPUT = {key_waiting, read_key, mouse};

void press(const modal::Button& b) { script->pressed.push_back(b.result); }

// The dialog's origin is (100, 50): its OK button covers screen (110, 60)-(195, 81), cancel
// (210, 60)-(295, 81); a third area has no picture.
constexpr modal::Button BUTTONS[] = {
    {10, 10, 95, 31, 10, 10, 0, 1},
    {110, 10, 195, 31, 110, 10, 3, 0},
    {10, 40, 20, 50, 0, 0, -1, 7},
};
// Esc is bound by no key: the loop gives it to the cancel button.
constexpr modal::Key KEYS[] = {{13, 0, 0}, {0, 0x44, 0}, {'X', 0, 2}};

modal::Dialog dialog() { return modal::Dialog{&INPUT, 100, 50, BUTTONS, 3, KEYS, 3, press}; }

int run(const modal::Dialog& d, Script& s) {
    script = &s;
    try {
        return modal::run(d);
    } catch (RanDry) {
        return -99;
    }
}

struct Case {
    const char* name;
    std::vector<Step> steps;
    int result;
    std::vector<int> pressed;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Choices : public ::testing::TestWithParam<Case> {};

TEST_P(Choices, EndWithTheChosenButtonShownPressed) {
    const Case& c = GetParam();
    Script s;
    s.steps.assign(c.steps.begin(), c.steps.end());
    modal::Dialog d = dialog();
    d.on_key = [](int k, int, void*) {
        script->log.push_back("key " + std::to_string(k));
        return modal::GO_ON;
    };
    d.on_click = [](int x, int y, void*) {
        script->log.push_back("click " + std::to_string(x) + "," + std::to_string(y));
        return modal::GO_ON;
    };
    EXPECT_EQ(run(d, s), c.result);
    EXPECT_EQ(s.pressed, c.pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Modal, Choices,
    ::testing::Values(
        Case{"Enter", {key(13)}, 1, {1}}, Case{"F10", {key(0, 0x44)}, 1, {1}}, Case{"Esc", {key(27)}, 0, {0}},
        // Plain keys match on the character alone, extended keys on their code alone.
        Case{"AWithTheF10Scan", {key('a', 0x44), key(0, 13), key(27)}, 0, {0}},
        Case{"ClickTopLeftOfOk", {click(110, 60)}, 1, {1}},
        Case{"ClickBottomRightOfOk", {click(195, 81)}, 1, {1}},
        Case{"ClickCancel", {click(250, 70)}, 0, {0}},
        Case{"BesideOkThenEsc", {click(196, 70), click(150, 82), key(27)}, 0, {0}},
        // An area without a picture ends the dialog without a pressed look.
        Case{"NoPicture", {click(115, 95)}, 7, {}}, Case{"KeyOfNoPicture", {key('X')}, 7, {}},
        Case{"LowerCaseIsNotTheBinding", {key('x'), key(13)}, 1, {1}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// What Esc does by the dialog's description; a hook that takes Esc ends with 9.
struct EscapeCase {
    const char* name;
    int button_count;
    int escape;
    bool hook;
    bool bound;  // the key table binds Esc to OK
    int result;
    std::vector<int> pressed;
};
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class Escape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escape, ChoosesWhatTheDialogSays) {
    const EscapeCase& c = GetParam();
    Script s;
    s.steps = {key(27), key(13)};
    constexpr modal::Key ESC_IS_OK[] = {{13, 0, 0}, {27, 0, 0}};
    modal::Dialog d{&INPUT, 100, 50, BUTTONS, c.button_count, c.bound ? ESC_IS_OK : KEYS, 2, press};
    d.escape = c.escape;
    if (c.hook) d.on_key = [](int k, int, void*) { return k == 27 ? 9 : modal::GO_ON; };
    EXPECT_EQ(run(d, s), c.result);
    EXPECT_EQ(s.pressed, c.pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Modal, Escape,
    ::testing::Values(EscapeCase{"CancelIsTheSecondButton", 3, modal::ESC_CANCELS, true, false, 0, {0}},
                      EscapeCase{"OrTheOnlyOne", 1, modal::ESC_CANCELS, true, false, 1, {1}},
                      EscapeCase{"WithoutButtonsItIsAKey", 0, modal::ESC_CANCELS, true, false, 9, {}},
                      EscapeCase{"ANamedButton", 3, 2, true, false, 7, {}},
                      EscapeCase{"AKeyForTheHook", 3, modal::ESC_IS_A_KEY, true, false, 9, {}},
                      EscapeCase{"AKeyNobodyTakes", 3, modal::ESC_IS_A_KEY, false, false, 1, {1}},
                      EscapeCase{"ABindingComesFirst", 3, modal::ESC_CANCELS, true, true, 1, {1}}),
    [](const ::testing::TestParamInfo<EscapeCase>& param) { return std::string(param.param.name); });

TEST(Modal, KeysAndClicksBesideTheBindingsReachTheHooks) {
    Script s;
    s.steps = {key('a'), click(196, 70), key(0, 0x48), key(27)};
    modal::Dialog d = dialog();
    d.upper_case = true;
    d.on_key = [](int k, int e, void*) {
        script->log.push_back("key " + std::to_string(k) + " " + std::to_string(e));
        return modal::GO_ON;
    };
    d.on_click = [](int x, int y, void*) {
        script->log.push_back("click " + std::to_string(x) + "," + std::to_string(y));
        return modal::GO_ON;
    };
    EXPECT_EQ(run(d, s), 0);
    EXPECT_EQ(s.log, (std::vector<std::string>{"key 65 0", "click 96,20", "key 0 72"}));
}

TEST(Modal, ChosenHookMayKeepTheDialogOpen) {
    Script s;
    s.steps = {key(13), click(150, 70)};
    modal::Dialog d = dialog();
    int vetoes = 0;
    d.context = &vetoes;
    // The first OK is refused (a check failed), the second accepted.
    d.chosen = [](int button, void* context) {
        int& v = *static_cast<int*>(context);
        if (button == 0 && v++ == 0) return modal::GO_ON;
        return int(BUTTONS[button].result);
    };
    EXPECT_EQ(run(d, s), 1);
    EXPECT_EQ(s.pressed, (std::vector<int>{1, 1}));
    EXPECT_EQ(vetoes, 2);
}

TEST(Modal, AKeyTakenForTheTurnHoldsBackTheMouse) {
    for (const int answer : {modal::GO_ON, modal::NEXT_TURN}) {
        Script s;
        // The key and a press on cancel arrive in the same turn.
        s.steps = {key('+'), click(250, 70), key(13)};
        modal::Dialog d = dialog();
        d.context = const_cast<int*>(&answer);
        d.on_key = [](int, int, void* context) { return *static_cast<int*>(context); };
        EXPECT_EQ(run(d, s), answer == modal::GO_ON ? 0 : 1) << answer;
    }
}

TEST(Modal, HooksEndTheDialogWithTheirResult) {
    Script s;
    s.steps = {click(0, 0)};
    modal::Dialog d = dialog();
    d.on_click = [](int x, int y, void*) { return x == -100 && y == -50 ? 5 : modal::GO_ON; };
    EXPECT_EQ(run(d, s), 5);

    s.steps = {key('q')};
    d.on_key = [](int k, int, void*) { return k == 'q' ? 6 : modal::GO_ON; };
    EXPECT_EQ(run(d, s), 6);

    s.steps = {key('a'), key('b')};
    d.on_key = nullptr;
    d.on_pointer = [](const MouseState&, void*) { return script->steps.size() == 1 ? 8 : modal::GO_ON; };
    EXPECT_EQ(run(d, s), 8);
    EXPECT_TRUE(s.pressed.empty());
}

TEST(Modal, OnePressBesideTheButtonsIsOneClick) {
    for (const bool release : {false, true}) {
        Script s;
        s.steps = {click(196, 70), key(27)};
        modal::Dialog d = dialog();
        d.release_after_click = release;
        d.on_click = [](int, int, void*) { return modal::GO_ON; };
        EXPECT_EQ(run(d, s), 0);
        // The wait reads the mouse again until no button is held.
        EXPECT_EQ(s.mouse_reads, release ? 2 : 1) << release;
    }
}

TEST(Modal, ButtonAtTakesTheFirstAreaThatHoldsThePoint) {
    constexpr modal::Button overlapping[] = {{0, 0, 9, 9, 0, 0, -1, 1}, {5, 5, 20, 20, 0, 0, -1, 2}};
    EXPECT_EQ(modal::button_at(overlapping, 2, 7, 7), 0);
    EXPECT_EQ(modal::button_at(overlapping, 2, 20, 20), 1);
    EXPECT_EQ(modal::button_at(overlapping, 2, 21, 20), -1);
    EXPECT_EQ(modal::button_at(overlapping, 0, 7, 7), -1);
}

}  // namespace
