/*
 * Composes the window title and passes it to the host only when it differs from the one last
 * shown. An announcement stays in the title while the block matches the snapshot taken when the
 * new count was first seen.
 */
#include "app/window_caption.h"

#include <cstdio>
#include <cstring>

#include "block/payment_block.h"
#include "form/block_changes.h"
#include "platform/cp437.h"
#include "platform/host.h"
#include "ui/window_title.h"

std::string window_caption_text() {
    WindowCaption& c = window_caption;
    const AnnouncedResults& results = announced_results;
    const PaymentBlock& b = payment_block;
    if (results.count != c.noted_count) {
        // A command announced: the block is noted as it stands after it.
        c.noted_count = results.count;
        std::memcpy(c.noted_name, b.block_file_name, sizeof c.noted_name);
        note_block_as_it_stands(c.noted);
    } else if (results.text[0] &&
               (std::strncmp(c.noted_name, b.block_file_name, sizeof c.noted_name) != 0 ||
                block_differs_from(c.noted))) {
        clear_announced_results();
        // Taking over the count keeps the clearing itself from passing for a new announcement at
        // the next call.
        c.noted_count = results.count;
    }
    std::string title = "ZEP – " + cp437::to_utf8(b.block_title);
    if (block_has_unsaved_changes()) title += " •";
    if (results.text[0]) title += std::string(" ") + results.text;
    return title;
}

void refresh_window_caption() {
    const std::string title = window_caption_text();
    char (&shown)[sizeof WindowCaption::shown] = window_caption.shown;
    // shown may hold a shortened title, so only as many bytes as fit are compared; a longer title
    // would otherwise be sent every turn.
    if (title.compare(0, sizeof shown - 1, shown) == 0) return;
    platform::host().set_title(title);
    std::snprintf(shown, sizeof shown, "%s", title.c_str());
}
