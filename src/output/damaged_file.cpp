/*
 * Replaces a file as a whole and first moves an old one that the loader would reject to a free
 * ".defekt" name. save_whole_file creates the new file, has keep_damaged_file clear the way, then
 * writes both parts and commits. The accepted callback supplies the loader's own test, so loading
 * and saving agree on what counts as damaged.
 */
#include "output/damaged_file.h"

#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "output/printer_output.h"
#include "platform/dos/dos.h"
#include "ui/message_box.h"

namespace {
constexpr int KEPT_NAMES = 9;
}

bool keep_damaged_file(const char* name, bool (*accepted)(const char* name)) {
    if (!dos::exists(name) || accepted(name)) return true;
    char kept[64];
    for (int n = 1; n <= KEPT_NAMES; ++n) {
        if (n == 1) std::snprintf(kept, sizeof kept, "%s.defekt", name);
        else std::snprintf(kept, sizeof kept, "%s.defekt%d", name, n);
        if (dos::exists(kept)) continue;
        if (!dos::rename(name, kept)) return false;
        char text[96];
        std::snprintf(text, sizeof text, "Beschädigte Datei aufbewahrt als %s!"_cp, kept);
        // Centres the box on 80 columns: a text of 52 bytes gives width 58 and column 11.
        const int width = int(std::strlen(text)) + 6;
        MessageBox(width < 80 ? (80 - width) / 2 : 0, 12, 3, BUTTONS_OK, "Hinweis", text);
        return true;
    }
    // All nine names are taken; false makes save_whole_file give up rather than lose the old
    // records.
    return false;
}

bool save_whole_file(const char* name, bool (*accepted)(const char* name), const void* head,
                     std::size_t head_size, const void* rest, std::size_t rest_size) {
    // Created before a damaged file goes aside, so that the new file takes the old one's mode.
    dos::FileWriter writer;
    // When create fails, the old file is not moved aside, because the second test is not reached.
    if (!writer.create(name) || !keep_damaged_file(name, accepted)) {
        report_file_error(FILE_ERROR_CREATE);
        return false;
    }
    bool ok = writer.write(head, head_size);
    if (ok && rest_size > 0) ok = writer.write(rest, rest_size);
    if (!ok || !writer.commit()) {
        writer.abort();
        report_file_error(FILE_ERROR_DISK_FULL);
        return false;
    }
    return true;
}
