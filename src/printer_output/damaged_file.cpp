/*
 * Puts a saved file that its loader rejects out of the way and writes the new one in its place.
 * move_damaged_file and write_whole_file do the work silently and hand back the new name in kept.
 * keep_damaged_file and save_whole_file wrap them and show the messages.
 */
#include "printer_output/damaged_file.h"

#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "printer_output/printer_output.h"
#include "ui/message_box.h"

namespace {

constexpr int KEPT_NAMES = 9;

void say_kept(const std::string& kept) {
    char text[96];
    std::snprintf(text, sizeof text, "Beschädigte Datei aufbewahrt als %s!"_cp, kept.c_str());
    MessageBox(centred_column(text), 12, 3, BUTTONS_OK, "Hinweis", text);
}

}  // namespace

bool move_damaged_file(const char* name, bool (*accepted)(const char* name), std::string& kept) {
    kept.clear();
    // accepted is asked only about a file that exists. Returning true with kept empty means there
    // was nothing to move.
    if (!dos::exists(name) || accepted(name)) return true;
    char aside[64];
    for (int n = 1; n <= KEPT_NAMES; ++n) {
        if (n == 1) std::snprintf(aside, sizeof aside, "%s.defekt", name);
        else std::snprintf(aside, sizeof aside, "%s.defekt%d", name, n);
        // A taken name is passed over, so an earlier kept file is not replaced: with "X.defekt"
        // there, "X" becomes "X.defekt2". A rename that fails ends the search at once.
        if (dos::exists(aside)) continue;
        if (!dos::rename(name, aside)) return false;
        kept = aside;
        return true;
    }
    return false;
}

bool keep_damaged_file(const char* name, bool (*accepted)(const char* name)) {
    std::string kept;
    if (!move_damaged_file(name, accepted, kept)) return false;
    if (!kept.empty()) say_kept(kept);
    return true;
}

FileError write_whole_file(const char* name, bool (*accepted)(const char* name), const void* head,
                           std::size_t head_size, const void* rest, std::size_t rest_size, std::string& kept) {
    kept.clear();
    // Created before a damaged file goes aside, so that the new file takes the old one's mode.
    dos::FileWriter writer;
    if (!writer.create(name) || !move_damaged_file(name, accepted, kept)) return FileError::CREATE;
    bool ok = writer.write(head, head_size);
    // With rest_size 0 rest is not touched, so it may be nullptr.
    if (ok && rest_size > 0) ok = writer.write(rest, rest_size);
    if (!ok || !writer.commit()) {
        writer.abort();
        return FileError::DISK_FULL;
    }
    return FileError::NONE;
}

bool save_whole_file(const char* name, bool (*accepted)(const char* name), const void* head,
                     std::size_t head_size, const void* rest, std::size_t rest_size) {
    std::string kept;
    const FileError error = write_whole_file(name, accepted, head, head_size, rest, rest_size, kept);
    // kept can be filled even when the write failed, since the move comes before the writing; the
    // user learns the new name first, then the error.
    if (!kept.empty()) say_kept(kept);
    if (error != FileError::NONE) {
        report_file_error(error);
        return false;
    }
    return true;
}
