// "ZEP.ini": the header and the settings as binary fields, 27 bytes in version 6.0. Version 5.0
// files end before duplicate.
#pragma once

#include <cstddef>
#include <cstdint>

#include "layouts/file_header.h"

inline constexpr VersionText SETTINGS_VERSION_60 = "ZEP 6.0";
inline constexpr VersionText SETTINGS_VERSION_50 = "ZEP 5.0";

#pragma pack(push, 1)
// Byte packing keeps the fields directly behind the 9-byte header; with normal alignment
// month_break would move to offset 10 and the struct would no longer match the file.
struct SettingsFile {
    FileHeader header;
    std::int16_t month_break;
    std::int16_t drive;
    std::int16_t manual_feed;
    std::int16_t pitch;
    double discount_default;
    std::int16_t duplicate;
};
#pragma pack(pop)

static_assert(sizeof(SettingsFile) == 27);
static_assert(offsetof(SettingsFile, month_break) == 9);
static_assert(offsetof(SettingsFile, drive) == 11);
static_assert(offsetof(SettingsFile, manual_feed) == 13);
static_assert(offsetof(SettingsFile, pitch) == 15);
static_assert(offsetof(SettingsFile, discount_default) == 17);
static_assert(offsetof(SettingsFile, duplicate) == 25);

// This comes to 25 bytes: 9 of header, four 2-byte fields and the 8-byte discount_default. A field
// inserted before duplicate would change it.
inline constexpr std::size_t SETTINGS_FILE_SIZE_50 = offsetof(SettingsFile, duplicate);
