#include "sepa/sepa_list_again.h"

#include <memory>

#include "output/reprint.h"
#include "sepa/sepa_list.h"
#include "sepa/sepa_readback.h"

namespace {

// The transfer's messages: what a file does not hold stays empty.
struct Messages {
    SepaMessage credits{}, debits{};
};

// The messages of the files (the transfer's), false when one is not a message that ZEP writes.
bool read_messages(const LoadedFile* files, int count, Messages& messages) {
    auto file = std::make_unique<SepaFile>();
    for (int i = 0; i < count; ++i) {
        if (parse_sepa_document(reinterpret_cast<const char*>(files[i].data.get()), files[i].size, *file) !=
            SEPA_READ_OK)
            return false;
        (file->message.kind == KIND_DEBIT ? messages.debits : messages.credits) = file->message;
    }
    return true;
}

}  // namespace

int print_sepa_list_again() {
    LoadedFile files[TRANSFER_FILES];
    if (!transfer_files_on_drive(files)) return 0;
    auto messages = std::make_unique<Messages>();
    if (!read_messages(files, last_transfer.count, *messages)) {
        // Only a file other than the one written would be refused, and that is told above.
        show_transfer_files_message("SEPA-Datei nicht lesbar!");
        return 0;
    }
    // The list says of a date the rule moved or the pre-notifications named, which the file does not.
    messages->credits.due_moved = last_transfer.due_moved[0];
    messages->debits.due_moved = last_transfer.due_moved[1];
    messages->debits.announced = last_transfer.debits_announced;
    return print_sepa_list(messages->credits, messages->debits, last_transfer.block, last_transfer.euro != 0);
}
