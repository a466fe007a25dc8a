#include <algorithm>
#include <cstdio>
#include <cstring>

#include "output/printer_output.h"
#include "platform/dos/dos.h"
#include "settings/settings.h"

namespace {

constexpr const char* SETTINGS_FILE = "ZEP.ini";

// Takes a field from the bytes read when they hold it whole.
template <typename T>
void take(const unsigned char* bytes, std::size_t length, std::size_t offset, T& field) {
    if (offset + sizeof field <= length) std::memcpy(&field, bytes + offset, sizeof field);
}

}  // namespace

SettingsFile settings_file_of(const Settings& s) {
    SettingsFile file;
    file.header = file_header(SETTINGS_VERSION_60);
    file.month_break = s.month_break;
    file.drive = s.drive;
    file.manual_feed = s.manual_feed;
    file.pitch = s.pitch;
    file.discount_default = s.discount_default;
    file.duplicate = s.duplicate;
    return file;
}

void load_settings() {
    std::FILE* f = dos::open(SETTINGS_FILE, "rb");
    if (!f) return;
    unsigned char bytes[sizeof(SettingsFile)]{};
    std::size_t length = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    if (length < sizeof(FileHeader)) return;
    FileHeader header;
    std::memcpy(&header, bytes, sizeof header);
    if (has_version(header, SETTINGS_VERSION_50)) length = std::min(length, SETTINGS_FILE_SIZE_50);
    else if (!has_version(header, SETTINGS_VERSION_60)) return;
    // A short file gives only the fields it holds whole; the rest keep their values.
    take(bytes, length, offsetof(SettingsFile, month_break), settings.month_break);
    take(bytes, length, offsetof(SettingsFile, drive), settings.drive);
    take(bytes, length, offsetof(SettingsFile, manual_feed), settings.manual_feed);
    take(bytes, length, offsetof(SettingsFile, pitch), settings.pitch);
    take(bytes, length, offsetof(SettingsFile, discount_default), settings.discount_default);
    take(bytes, length, offsetof(SettingsFile, duplicate), settings.duplicate);
}

bool save_settings() {
    const SettingsFile file = settings_file_of(settings);
    dos::FileWriter writer;
    if (!writer.create(SETTINGS_FILE)) {
        report_file_error(FILE_ERROR_CREATE);
        return false;
    }
    if (!writer.write(&file, sizeof file) || !writer.commit()) {
        writer.abort();
        report_file_error(FILE_ERROR_DISK_FULL);
        return false;
    }
    return true;
}
