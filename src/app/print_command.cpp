/*
 * Chooses between repeating the last transfer's printout and printing the payment lists. The
 * question is asked only when the open block has a transfer, and the lists are printed only once
 * settle_form has returned 1.
 */
#include "app/print_command.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "form/form_paging.h"
#include "output/payment_list.h"
#include "output/reprint.h"
#include "platform/cp437.h"
#include "sepa/sepa_list_again.h"
#include "ui/message_box.h"

namespace {

// The offer for the last transfer (code page 437).
void print_again_question(char* out, int size) {
    const TransferFile& first = last_transfer.files[0];
    if (last_transfer.kind == TRANSFER_SEPA)
        std::snprintf(out, std::size_t(size), "SEPA-Begleitliste der Dateien auf %.2s noch einmal drucken?",
                      first.path);
    else
        std::snprintf(out, std::size_t(size), "Begleitzettel der Diskettendatei %s noch einmal drucken?", first.path);
}

}  // namespace

void print_command() {
    if (transfer_of_open_block()) {
        char question[TRANSFER_PATH_SIZE + 64];
        print_again_question(question, int(sizeof question));
        const char* lines[2] = {question, "Nein druckt die Zahlungsliste des Blocks."};
        const int width = std::min(int(std::strlen(question)), MESSAGE_MAX_LENGTH) + 6;
        const int answer =
            MessageBoxLines((80 - width) / 2, 10, 3, BUTTONS_YES_NO_CANCEL, "Ausdrucken", lines, 2, HELP_PRINT_AGAIN);
        // 2 is Abbruch and ends the command; 0 (Nein) passes both tests and goes on to the lists
        // below.
        if (answer == 2) return;
        if (answer == 1) {
            if (last_transfer.kind == TRANSFER_SEPA) print_sepa_list_again();
            else print_dtaus_slips_again();
            return;
        }
    }
    if (settle_form() == 1) print_payment_lists();
}
