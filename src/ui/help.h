// Context help: a cyan thought bubble with a short explanation of a command or a field, led to
// its element by three circles, shown until the next key or click.
#pragma once

#include <cstdint>

// The text chosen: groups 0-3 the pull-down items (the CommandId pair), group 1 items 9-14 the
// further commands of the main screen's buttons, group 5 the displays and fields of the form,
// group 6 the questions that have a help text (HELP_QUESTIONS of message_box.h), group 7 the
// settings of the SEPA dialog.
struct HelpKey {
    std::int16_t group, item;
};

// Where the request came from: a pull-down or the form's F1, or the main screen's buttons and
// fields. Only four commands stand next to both and have two positions.
inline constexpr int HELP_FROM_MENU = 0;
inline constexpr int HELP_FROM_SCREEN = 1;

struct HelpPoint {
    std::int16_t x, y;  // top-left pixel of a circle's square
};

struct HelpLine {
    std::int16_t column;  // in the bubble's text window, from 1
    const char* text;     // code page 437
};

inline constexpr int HELP_MAX_LINES = 10;
inline constexpr std::int8_t HELP_ANY = -1;

// The form's mode, which chooses between the transfer and the debit texts and menu labels; the
// values of the payment kinds, so that a payment's kind can be handed in as it is.
inline constexpr std::int8_t FORM_CREDIT = 0;
inline constexpr std::int8_t FORM_DEBIT = 1;

struct HelpEntry {
    HelpKey key;
    std::int8_t source;  // HELP_FROM_MENU, HELP_FROM_SCREEN or HELP_ANY
    std::int8_t kind;    // FORM_CREDIT, FORM_DEBIT or HELP_ANY: the form's mode that shows it
    std::int16_t column, row, width, height;  // the bubble's box in text cells
    HelpPoint small_circle, big_circle;
    HelpLine lines[HELP_MAX_LINES];  // ended by a line without text
};

extern const HelpEntry HELP_ENTRIES[];
extern const int HELP_ENTRY_COUNT;

int help_line_count(const HelpEntry& entry);
// The entry for a key, a source and the form's mode; nullptr when the key has no text.
const HelpEntry* find_help(int group, int item, int source, int kind);
// The medium circle between the small and the big one.
HelpPoint medium_circle(HelpPoint small_circle, HelpPoint big_circle);

// Shows the bubble for the key in the form's mode (FORM_DEBIT, anything else counts as a transfer)
// and waits until it is dismissed; the screen, viewport, text window and colours are as before. A
// key without text shows nothing.
void show_help(int group, int item, int source, int form_mode);

void open_help_bubble(int column, int row, int width, int height, HelpPoint small_circle,
                      HelpPoint big_circle);
// The next key is read and dropped; a click is waited out until its release.
void wait_for_dismiss();
void close_help_bubble();
