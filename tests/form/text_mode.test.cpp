// A dialog borrowing the field editor for an entry field of its own, and giving it back.
#include <gtest/gtest.h>

#include <string>

#include "form/field_editor.h"
#include "tests/form/form_program.h"
#include "tests/support/screen_text.h"
#include "ui/text.h"

namespace {

using form_test::field_text;
using headless::Session;

constexpr int COLUMN = 15, ROW = 7;

// A dialog with one text field at (152, 48) of its origin, left with Esc; what was typed.
std::string entry_dialog() {
    FieldGeometry layout{152, 48, 27, CLASS_TEXT, 8 * COLUMN + 147, 16 * ROW + 43, 8 * COLUMN + 371,
                       16 * ROW + 64};
    FormFieldState saved;
    begin_text_mode(saved, &layout, 1, 0);
    dialog_column = COLUMN;
    dialog_row = ROW;
    background_colour = 3;
    text_colour = 15;
    open_dialog(COLUMN, ROW, 50, "Eingabe", 12);
    text_colour = 6;
    fill_field(0, "M\x84rz");  // März
    draw_cursor(CURSOR_DRAW);
    show_pointer();
    for (;;) {
        if (key_waiting()) {
            int key, extended;
            read_key_event(key, extended);
            if (key == KEY_ESC) break;
            form_key_handler(key, extended);
        }
        if (mouse_state().left) form_key_handler(-1, 0);
    }
    char typed[28];
    read_field(0, 0, typed);
    close_dialog();
    end_text_mode(saved);
    return typed;
}

TEST(TextMode, ADialogFieldUsesInterfaceTextAndGivesTheFormBack) {
    form_test::FormDir dir;
    Session s(form_test::on(9, 3, 1995));
    std::string typed;
    s.type("miete").key("Home").type("X");
    s.key("End");  // the cursor line would hide a character from the text read-back
    s.check([] { EXPECT_TRUE(test_support::screen_shows("XMärzmiete")); });
    // A click on cell 5 of the field: x relative to the dialog's origin.
    s.click(8 * COLUMN + 152 + 5 * 8 + 2, 16 * ROW + 48 + 5);
    s.type("-").key("F1");
    s.check([] { EXPECT_EQ(form_editor.cursor, 6); });
    s.key("End");
    s.check([] {
        EXPECT_TRUE(test_support::screen_shows("XMärz-miete"));
        EXPECT_FALSE(test_support::screen_shows("Vorname/Firma")) << "no help in a dialog";
    });
    s.key("Esc");
    std::vector<std::uint8_t> form_before;
    EXPECT_EQ(s.run([&] {
        form_test::start_form_program();
        fill_field(FIELD_NAME, "Adler");
        form_editor.current_field = 0;
        form_editor.cursor = 0;
        draw_cursor(CURSOR_DRAW);
        form_before = s.frame();
        typed = entry_dialog();
        return 0;
    }), 0);
    EXPECT_EQ(typed, "XM\x84rz-miete");
    EXPECT_EQ(form_editor.text_mode, 0);
    EXPECT_EQ(form_editor.field_count, PAYMENT_FIELD_COUNT);
    EXPECT_EQ(form_editor.CELL_WIDTH, 10);
    EXPECT_EQ(field_text(FIELD_NAME), "Adler");
    EXPECT_EQ(form_editor.fields[FIELD_NAME].x, FORM_ORIGIN_X + 40);
    EXPECT_EQ(s.frame(), form_before) << "the form as it was, cursor included";
}

}  // namespace
