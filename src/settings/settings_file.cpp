#include <bit>
#include <cstdio>
#include <cstring>

#include "output/printer_output.h"
#include "platform/dos/dos.h"
#include "settings/settings.h"

static_assert(std::endian::native == std::endian::little, "the file layouts are little-endian");

Settings settings;

namespace {

constexpr const char* SETTINGS_FILE = "ZEP.ini";
constexpr std::size_t HEADER_SIZE = 9;
constexpr std::size_t BODY_SIZE_6 = 18;  // version 6.0: with duplicate
constexpr std::size_t BODY_SIZE_5 = 16;  // version 5.0: without it

// Takes a field from the body when the bytes read hold it whole.
template <typename T>
void take(const unsigned char* body, std::size_t length, std::size_t offset, T& field) {
    if (offset + sizeof field <= length) std::memcpy(&field, body + offset, sizeof field);
}

}  // namespace

void load_settings() {
    std::FILE* f = dos::open(SETTINGS_FILE, "rb");
    if (!f) return;
    char header[HEADER_SIZE]{};
    unsigned char body[BODY_SIZE_6]{};
    std::size_t length = 0;
    bool known = true;
    if (std::fread(header, 1, sizeof header, f) == sizeof header) {
        header[0] = header[1] = ' ';
        if (std::memcmp(header, "  ZEP 6.0", HEADER_SIZE) == 0)
            length = std::fread(body, 1, BODY_SIZE_6, f);
        else if (std::memcmp(header, "  ZEP 5.0", HEADER_SIZE) == 0)
            length = std::fread(body, 1, BODY_SIZE_5, f);
        else
            known = false;
    }
    std::fclose(f);
    if (!known) return;
    // A short file gives only the fields it holds whole; the rest keep their values.
    take(body, length, 0, settings.month_break);
    take(body, length, 2, settings.drive);
    take(body, length, 4, settings.manual_feed);
    take(body, length, 6, settings.pitch);
    take(body, length, 8, settings.discount_default);
    take(body, length, 16, settings.duplicate);
}

bool save_settings() {
    char header[HEADER_SIZE + 1] = "  ZEP 6.0";
    header[0] = header[1] = '\xFF';
    unsigned char body[BODY_SIZE_6];
    std::memcpy(body + 0, &settings.month_break, 2);
    std::memcpy(body + 2, &settings.drive, 2);
    std::memcpy(body + 4, &settings.manual_feed, 2);
    std::memcpy(body + 6, &settings.pitch, 2);
    std::memcpy(body + 8, &settings.discount_default, 8);
    std::memcpy(body + 16, &settings.duplicate, 2);

    dos::FileWriter writer;
    if (!writer.create(SETTINGS_FILE)) {
        report_file_error(FILE_ERROR_CREATE);
        return false;
    }
    if (!writer.write(header, HEADER_SIZE) || !writer.write(body, sizeof body) || !writer.commit()) {
        writer.abort();
        report_file_error(FILE_ERROR_DISK_FULL);
        return false;
    }
    return true;
}
