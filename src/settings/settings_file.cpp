#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"
#include "printer_output/damaged_file.h"
#include "printer_output/printer_output.h"
#include "settings/settings.h"

namespace {

constexpr const char* SETTINGS_FILE = "ZEP.ini";

// Takes a field from the bytes read when they hold it whole.
template <typename T>
void take(const unsigned char* bytes, std::size_t length, std::size_t offset, T& field) {
    if (offset + sizeof field <= length) std::memcpy(&field, bytes + offset, sizeof field);
}

// A value no dialog can give (a damaged file) is replaced by its default; true when one was.
template <typename T>
bool keep_in_range(T& field, T low, T high, T fallback) {
    if (field >= low && field <= high) return false;
    field = fallback;
    return true;
}

bool check_ranges(Settings& s, std::int16_t drive_number) {
    const Settings d;
    bool reset = false;
    reset |= keep_in_range<std::int16_t>(s.month_break, 0, 1, d.month_break);
    if (!settings_drive(drive_number, s.drive)) {
        s.drive = d.drive;
        reset = true;
    }
    reset |= keep_in_range<std::int16_t>(s.manual_feed, 0, 1, d.manual_feed);
    reset |= keep_in_range<std::int16_t>(s.pitch, 0, 1, d.pitch);
    reset |= keep_in_range<std::int16_t>(s.duplicate, 0, 1, d.duplicate);
    // Tenths of a percent: nothing below 0 % or above 100 %, and no NaN (which fails both tests).
    if (!(s.discount_default >= 0.0 && s.discount_default <= 1000.0)) {
        s.discount_default = d.discount_default;
        reset = true;
    }
    return reset;
}

// The bytes of the file and how many of them count; 0 when it is missing, too short or not ours.
std::size_t read_settings_file(const char* name, unsigned char (&bytes)[sizeof(SettingsFile)]) {
    std::FILE* f = dos::open(name, "rb");
    if (!f) return 0;
    std::size_t length = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    if (length < sizeof(FileHeader)) return 0;
    FileHeader header;
    std::memcpy(&header, bytes, sizeof header);
    if (has_version(header, SETTINGS_VERSION_50)) return std::min(length, SETTINGS_FILE_SIZE_50);
    return has_version(header, SETTINGS_VERSION_60) ? length : 0;
}

bool accepted(const char* name) {
    unsigned char bytes[sizeof(SettingsFile)]{};
    return read_settings_file(name, bytes) > 0;
}

}  // namespace

std::int16_t settings_file_drive(dos::Drive drive) { return drive == dos::Drive::B ? 2 : 1; }

bool settings_drive(std::int16_t number, dos::Drive& drive) {
    if (number != 1 && number != 2) return false;
    drive = number == 2 ? dos::Drive::B : dos::Drive::A;
    return true;
}

SettingsFile settings_file_of(const Settings& s) {
    SettingsFile file;
    file.header = file_header(SETTINGS_VERSION_60);
    file.month_break = s.month_break;
    file.drive = settings_file_drive(s.drive);
    file.manual_feed = s.manual_feed;
    file.pitch = s.pitch;
    file.discount_default = s.discount_default;
    file.duplicate = s.duplicate;
    return file;
}

void load_settings() {
    unsigned char bytes[sizeof(SettingsFile)]{};
    const std::size_t length = read_settings_file(SETTINGS_FILE, bytes);
    if (length == 0) return;
    // A short file gives only the fields it holds whole; the rest keep their values.
    take(bytes, length, offsetof(SettingsFile, month_break), settings.month_break);
    std::int16_t drive = settings_file_drive(settings.drive);
    take(bytes, length, offsetof(SettingsFile, drive), drive);
    take(bytes, length, offsetof(SettingsFile, manual_feed), settings.manual_feed);
    take(bytes, length, offsetof(SettingsFile, pitch), settings.pitch);
    take(bytes, length, offsetof(SettingsFile, discount_default), settings.discount_default);
    take(bytes, length, offsetof(SettingsFile, duplicate), settings.duplicate);
    if (check_ranges(settings, drive)) settings_defaults_taken = 1;
}

bool save_settings() {
    const SettingsFile file = settings_file_of(settings);
    return save_whole_file(SETTINGS_FILE, accepted, &file, sizeof file);
}
