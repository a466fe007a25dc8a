#include "app/save_question.h"

#include "block/block_files.h"
#include "form/block_changes.h"
#include "form/form_paging.h"
#include "ui/message_box.h"

namespace {

// A box of three buttons needs room for them: the text is centred in blanks, the box on the
// screen (a message box is six columns wider than its text).
constexpr char QUESTION[] = "    Zahlungsblock speichern?    ";
constexpr int QUESTION_COLUMN = (80 - (int(sizeof QUESTION) - 1 + 6)) / 2;

}  // namespace

int ask_to_save_block(const char* title) {
    if (!block_has_unsaved_changes()) return 1;
    switch (MessageBox(QUESTION_COLUMN, 12, 3, BUTTONS_YES_NO_CANCEL, title, QUESTION)) {
        case 1: return settle_form() == 1 && save_block() ? BLOCK_SAVED : 0;
        case 0: return 1;
        default: return 0;
    }
}
