#include "block/announced_date.h"

#include "block/block_files.h"
#include "calendar/target_calendar.h"
#include "platform/dos/dos.h"
#include "settings/settings_lines.h"

namespace {

constexpr const char* KEY = "Faelligkeit";
// The program writes 23 bytes; a file much larger is none of its announcements.
constexpr std::size_t MAX_FILE_BYTES = 4096;

struct Reading {
    AnnouncedDate found;
    int lines = 0;
};

void take_line(const SettingsLine& line, void* context) {
    Reading& r = *static_cast<Reading*>(context);
    ++r.lines;
    platform::Date date{};
    if (r.lines == 1 && same_settings_text(line.key, line.key_length, KEY) &&
        calendar::parse_german_date(line.value, line.value_length, date))
        r.found = AnnouncedDate{ANNOUNCED_DATE, date};
}

// The file's first bytes, one more than an announcement can have; false when it is not there.
bool file_start(const char* block_name, std::string& bytes) {
    return read_file_start(announced_date_file(block_name).c_str(), MAX_FILE_BYTES + 1, bytes);
}

}  // namespace

std::string announced_date_file(const char* block_name) { return std::string(block_name) + ".FAE"; }

std::string announced_date_backup(const char* block_name) { return announced_date_file(block_name) + ".BAK"; }

std::string announced_date_text(const platform::Date& date) {
    char day[11];
    calendar::german_date(date, day);
    return std::string(KEY) + "=" + day + "\n";
}

AnnouncedDate parse_announced_date(const char* text, std::size_t length) {
    if (length > MAX_FILE_BYTES) return AnnouncedDate{ANNOUNCED_DAMAGED, {}};
    Reading reading;
    SettingsNotes notes;
    read_settings_lines(text, int(length), notes, take_line, &reading);
    // One line of ours and nothing else: a second date, or a line that is none, leaves open what
    // the payers were told.
    if (notes.count > 0 || reading.lines != 1 || reading.found.state != ANNOUNCED_DATE)
        return AnnouncedDate{ANNOUNCED_DAMAGED, {}};
    return reading.found;
}

AnnouncedDate read_announced_date(const char* block_name) {
    std::string bytes;
    if (!file_start(block_name, bytes)) return AnnouncedDate{};
    return parse_announced_date(bytes.data(), bytes.size());
}

FileError write_announced_date(const char* block_name, const platform::Date& date) {
    return replace_keeping_backup(announced_date_file(block_name).c_str(), announced_date_text(date),
                                  announced_date_backup(block_name));
}

void drop_announced_date(const char* block_name) {
    const std::string file = announced_date_file(block_name);
    if (dos::exists(file)) dos::rename(file, announced_date_backup(block_name));
}

FileError carry_announced_date(const char* from, const char* to) {
    if (announced_date_file(from) == announced_date_file(to)) return FileError::NONE;
    std::string bytes;
    if (!file_start(from, bytes)) {
        drop_announced_date(to);
        return FileError::NONE;
    }
    // As it is, a damaged one too: what the payers were told stays as open for the new name.
    return replace_keeping_backup(announced_date_file(to).c_str(), bytes, announced_date_backup(to));
}
