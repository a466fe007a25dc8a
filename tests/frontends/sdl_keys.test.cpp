// The window's key table: the BIOS pairs the program's handlers look for, by key position, and
// Alt and Ctrl with a letter by the letter the layout puts on the key.
#include <gtest/gtest.h>

#include "frontends/sdl2/sdl_keys.h"
#include "platform/bios/key_names.h"

namespace {

using sdl_front::KeyModifiers;

// SDL scancodes are the USB HID usage ids of the keys.
enum HidKey : int {
    // Letters and function keys have consecutive ids: us() counts from HID_A, and the F5 case is
    // written as HID_F1 + 4.
    HID_A = 4, HID_E = 8, HID_F = 9, HID_I = 12, HID_M = 16, HID_Q = 20, HID_W = 26, HID_Y = 28, HID_Z = 29,
    HID_1 = 30, HID_0 = 39,
    HID_RETURN = 40, HID_ESCAPE = 41, HID_BACKSPACE = 42, HID_TAB = 43, HID_SPACE = 44,
    HID_MINUS = 45, HID_LEFTBRACKET = 47, HID_SEMICOLON = 51, HID_APOSTROPHE = 52,
    HID_F1 = 58, HID_F10 = 67, HID_INSERT = 73, HID_HOME = 74, HID_PAGEUP = 75, HID_DELETE = 76,
    HID_END = 77, HID_PAGEDOWN = 78, HID_RIGHT = 79, HID_LEFT = 80, HID_DOWN = 81, HID_UP = 82,
    HID_KP_ENTER = 88, HID_KP_1 = 89, HID_KP_8 = 96, HID_NONUSBACKSLASH = 100,
};

// The keycode a US layout gives the key: its letter; 0 (none to go by) for the other keys.
int us(int scancode) { return scancode >= HID_A && scancode <= HID_Z ? 'a' + (scancode - HID_A) : 0; }

constexpr KeyModifiers PLAIN{};
// The flags are set by position: Shift, Ctrl, Alt, Num Lock.
constexpr KeyModifiers SHIFT{true, false, false, false};
constexpr KeyModifiers CTRL{false, true, false, false};
constexpr KeyModifiers ALT{false, false, true, false};
constexpr KeyModifiers NUM{false, false, false, true};
constexpr KeyModifiers NUM_SHIFT{true, false, false, true};

struct Case {
    int scancode;
    KeyModifiers mods;
    const char* name;  // the script name of the key, whose pair bios::key_by_name knows
};

// Compares the window's key table with the names scripts use, so that a key pressed in the window
// and the same key named in a script reach the program as the same character and scan code.
TEST(SdlKeys, KeysGiveTheBiosPairsTheScriptNamesGive) {
    // The keypad keys count as cursor keys here: 8 without Num Lock is Up, and with Num Lock on,
    // Shift turns it back into Up.
    const Case cases[] = {
        {HID_RETURN, PLAIN, "Enter"},      {HID_KP_ENTER, PLAIN, "Enter"},
        {HID_ESCAPE, PLAIN, "Esc"},        {HID_TAB, PLAIN, "Tab"},
        {HID_TAB, SHIFT, "Shift+Tab"},     {HID_BACKSPACE, PLAIN, "Backspace"},
        {HID_F1, PLAIN, "F1"},             {HID_F10, PLAIN, "F10"},
        {HID_F1 + 4, PLAIN, "F5"},         {HID_UP, PLAIN, "Up"},
        {HID_DOWN, PLAIN, "Down"},         {HID_LEFT, PLAIN, "Left"},
        {HID_RIGHT, PLAIN, "Right"},       {HID_HOME, PLAIN, "Home"},
        {HID_END, PLAIN, "End"},           {HID_PAGEUP, PLAIN, "PgUp"},
        {HID_PAGEDOWN, PLAIN, "PgDn"},     {HID_DELETE, PLAIN, "Del"},
        {HID_INSERT, PLAIN, "Ins"},        {HID_HOME, CTRL, "Ctrl+Home"},
        {HID_END, CTRL, "Ctrl+End"},       {HID_PAGEUP, CTRL, "Ctrl+PgUp"},
        {HID_PAGEDOWN, CTRL, "Ctrl+PgDn"}, {HID_LEFT, CTRL, "Ctrl+Left"},
        {HID_I, ALT, "Alt+I"},             {HID_E, ALT, "Alt+E"},
        {HID_A, ALT, "Alt+A"},             {HID_KP_8, PLAIN, "Up"},
        {HID_KP_1, CTRL, "Ctrl+End"},      {HID_KP_8, NUM_SHIFT, "Up"},
        {HID_Z, ALT, "Alt+Z"},             {HID_Y, ALT, "Alt+Y"},
    };
    for (const Case& c : cases) {
        auto want = bios::key_by_name(c.name);
        // Stops at a name the script table doesn't know, before the empty result is dereferenced.
        ASSERT_TRUE(want) << c.name;
        auto got = sdl_front::keystroke_for_key(c.scancode, us(c.scancode), c.mods);
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(got->character, want->character) << c.name;
        EXPECT_EQ(got->scan, want->scan) << c.name;
    }
}

// Checks against literal numbers instead of key_by_name, so a mistake shared by both tables would
// still show.
TEST(SdlKeys, ScanCodesTheProgramNamesDirectly) {
    struct Raw {
        int scancode;
        KeyModifiers mods;
        int character, scan;
    };
    // Modifiers change the scan code of some keys: F1 is 0x3B alone but 0x54 with Shift. Ctrl with
    // a letter keeps the key's scan code and changes the character instead, so Ctrl+A gives 1 with
    // 0x1E.
    const Raw cases[] = {
        {HID_F1, PLAIN, 0, 0x3B},    {HID_F10, PLAIN, 0, 0x44},  {HID_I, ALT, 0, 0x17},
        {HID_Z, ALT, 0, 0x2C},       {HID_PAGEUP, CTRL, 0, 0x84}, {HID_TAB, SHIFT, 0, 0x0F},
        {HID_HOME, CTRL, 0, 0x77},   {HID_END, CTRL, 0, 0x75},   {HID_PAGEDOWN, CTRL, 0, 0x76},
        {HID_F1, SHIFT, 0, 0x54},    {HID_F10, ALT, 0, 0x71},    {HID_1, ALT, 0, 0x78},
        {HID_0, ALT, 0, 0x81},       {HID_A, CTRL, 1, 0x1E},     {HID_ESCAPE, SHIFT, 27, 0x01},
    };
    for (const Raw& c : cases) {
        auto got = sdl_front::keystroke_for_key(c.scancode, us(c.scancode), c.mods);
        ASSERT_TRUE(got) << c.scancode;
        EXPECT_EQ(got->character, c.character) << c.scancode;
        EXPECT_EQ(got->scan, c.scan) << c.scancode;
    }
}

// What the layout puts on the key decides Alt+letter and Ctrl+letter: the BIOS code of that
// letter's key on the standard layout, wherever the key sits.
TEST(SdlKeys, AltAndCtrlGoByTheLetterOfTheLayout) {
    struct Layout {
        const char* what;
        int scancode, keycode;
        KeyModifiers mods;
        int character, scan;  // scan 0: no keystroke
    };
    // German Alt+Z comes from the key at HID_Y, yet must give 0x2C, the code of Z, and not 0x15,
    // the code of Y. The position decides only when the keycode is 0 or a letter of another script
    // such as 0x430; a comma on the M key gives nothing, not Alt+M. Ctrl+Z also carries 26, the
    // letter's place in the alphabet.
    const Layout cases[] = {
        {"German Z, right of T: Alt+Z", HID_Y, 'z', ALT, 0, 0x2C},
        {"German Y, left of X: Alt+Y", HID_Z, 'y', ALT, 0, 0x15},
        {"US Z: Alt+Z", HID_Z, 'z', ALT, 0, 0x2C},
        {"French A, where the US Q is: Alt+A", HID_Q, 'a', ALT, 0, 0x1E},
        {"French Q: Alt+Q", HID_A, 'q', ALT, 0, 0x10},
        {"French Z: Alt+Z", HID_W, 'z', ALT, 0, 0x2C},
        {"French M, right of L: Alt+M", HID_SEMICOLON, 'm', ALT, 0, 0x32},
        {"French comma, where the US M is: none", HID_M, ',', ALT, 0, 0},
        {"a Cyrillic letter: the position's, Alt+F", HID_F, 0x430, ALT, 0, 0x21},
        {"no keycode: the position's, Alt+E", HID_E, 0, ALT, 0, 0x12},
        {"German Ctrl+Z", HID_Y, 'z', CTRL, 26, 0x2C},
        {"German Z alone types", HID_Y, 'z', PLAIN, 0, 0},
    };
    for (const Layout& c : cases) {
        auto got = sdl_front::keystroke_for_key(c.scancode, c.keycode, c.mods);
        // A scan of 0 marks the cases where no keystroke may come back, so there is no pair to
        // compare.
        if (c.scan == 0) {
            EXPECT_FALSE(got) << c.what;
            continue;
        }
        ASSERT_TRUE(got) << c.what;
        EXPECT_EQ(got->character, c.character) << c.what;
        EXPECT_EQ(got->scan, c.scan) << c.what;
    }
}

// These keys must give nothing here because their character arrives separately as text input; a
// keystroke from both would enter it twice. Keypad 8 types with either Num Lock or Shift, but not
// with both, as the NUM_SHIFT case above shows.
TEST(SdlKeys, KeysThatTypeLeaveTheirCharacterToTextInput) {
    // The names only label failures in this test and are not looked up, so "8 with Shift" need not
    // be a script name.
    const Case typing[] = {
        {HID_A, PLAIN, "a"}, {HID_A, SHIFT, "A"}, {HID_SPACE, PLAIN, " "}, {HID_1, PLAIN, "1"},
        {HID_MINUS, PLAIN, "ß"}, {HID_KP_8, NUM, "8"}, {HID_KP_8, SHIFT, "8 with Shift"},
    };
    for (const Case& c : typing) EXPECT_FALSE(sdl_front::keystroke_for_key(c.scancode, us(c.scancode), c.mods)) << c.name;
}

// The character comes from the text, converted to code page 437, while the scan code comes from
// the key that was pressed. Plain z on a German keyboard therefore carries 0x15, unlike Alt+Z,
// which goes by the letter and carries 0x2C.
TEST(SdlKeys, TypedTextCarriesTheScanCodeOfItsKeyPosition) {
    struct Typed {
        char32_t character;
        int scancode;
        int cp437, scan;
    };
    // A scancode of -1 means no key is known. Ä then takes 0x28, the same code as ä on its own
    // key, while é has no key to fall back on and gets scan 0 but still keeps its character.
    const Typed cases[] = {
        {U'a', HID_A, 'a', 0x1E},
        {U'z', HID_Y, 'z', 0x15},               // German Z sits where the US Y is
        {U'y', HID_Z, 'y', 0x2C},
        {U'ü', HID_LEFTBRACKET, 0x81, 0x1A},
        {U'Ö', HID_SEMICOLON, 0x99, 0x27},
        {U'ä', HID_APOSTROPHE, 0x84, 0x28},
        {U'ß', HID_MINUS, 0xE1, 0x0C},
        {U'<', HID_NONUSBACKSLASH, '<', 0x56},
        {U'Ä', -1, 0x8E, 0x28},                 // from an input method: the US position
        {U'é', -1, 0x82, 0},
    };
    for (const Typed& c : cases) {
        auto got = sdl_front::text_keystroke(c.character, c.scancode);
        ASSERT_TRUE(got) << int(c.character);
        EXPECT_EQ(got->character, c.cp437) << int(c.character);
        EXPECT_EQ(got->scan, c.scan) << int(c.character);
    }
    EXPECT_FALSE(sdl_front::text_keystroke(U'€', HID_E));  // not in code page 437
    // Tab already gets its pair from keystroke_for_key, so accepting it as text as well could
    // deliver it twice.
    EXPECT_FALSE(sdl_front::text_keystroke(U'\t', HID_TAB));
}

}  // namespace
