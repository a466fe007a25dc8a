/*
 * Writes the payment block under a free rescue name and hands that name to the next start through
 * a note. The writer's result points to a static buffer that its next call overwrites.
 */
#include "block/rescue_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "block/block_files.h"
#include "block/payment_block.h"
#include "platform/dos/dos.h"

namespace {

char rescue_name[16];

// "<block>.RET", then ".RE2" ... ".RE9".
void rescue_file_name(const char* block_name, int n, char out[16]) {
    if (n == 1) std::snprintf(out, 16, "%.8s.RET", block_name);
    else std::snprintf(out, 16, "%.8s.RE%d", block_name, n);
}

// A name as the rescue writes it: a block name with one of the rescue extensions.
bool is_rescue_name(const char* name) {
    const char* dot = std::strchr(name, '.');
    if (!dot || dot == name || std::strlen(dot) != 4 || (dot[1] != 'R' && dot[1] != 'r')) return false;
    // No slash or backslash passes, so a note can only name a file of the current directory.
    for (const char* p = name; *p; ++p)
        if (!std::isalnum(static_cast<unsigned char>(*p)) && *p != '_' && *p != '.') return false;
    return true;
}

}  // namespace

const char* write_rescue_file() {
    for (int n = 1; n <= 9; ++n) {
        rescue_file_name(payment_block.block_file_name, n, rescue_name);
        if (dos::exists(rescue_name)) continue;
        // A failed write ends the search; further numbers are tried only when a name is taken.
        if (write_block_file_as(rescue_name) != FileError::NONE) return nullptr;
        dos::FileWriter note;
        // The rescue counts even when the note cannot be written.
        if (note.create(RESCUE_NOTE) && note.write(rescue_name, std::strlen(rescue_name)) && note.write("\r\n", 2))
            note.commit();
        return rescue_name;
    }
    return nullptr;
}

bool take_rescue_note(char out[16]) {
    std::FILE* f = dos::open(RESCUE_NOTE, "rb");
    if (!f) return false;
    char text[16] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    // Removed before its text is judged, so an unusable note does not return at each start.
    dos::remove(RESCUE_NOTE);
    text[n] = 0;
    text[std::strcspn(text, "\r\n")] = 0;
    if (!is_rescue_name(text) || !dos::exists(text)) return false;
    std::memcpy(out, text, sizeof text);
    return true;
}
