// The user's settings, kept in "ZEP.ini".
#pragma once

#include <cstdint>

#include "layouts/settings_file.h"
#include "platform/dos/drive.h"

struct Settings {
    std::int16_t month_break = 0;   // 0: the month begins on the 1st, 1: on the 15th
    dos::Drive drive = dos::Drive::A;  // the drive of the bank's diskette
    std::int16_t manual_feed = 0;   // 1: ask before each page or slip
    std::int16_t pitch = 0;         // 0: 10 cpi, 1: 12 cpi
    double discount_default = 30.0; // tenths of a percent
    std::int16_t duplicate = 0;     // duplicate diskette slips: 0 or 1
};

extern Settings settings;
// Set by load_settings when the file held a value out of range (copies = 300, drive 7, ...):
// that value was replaced by its default and start-up says so once.
extern std::int16_t settings_defaults_taken;

void load_settings();
// Reports its own failures; true when the file was written completely.
bool save_settings();
// The file's bytes for the settings s (version 6.0).
SettingsFile settings_file_of(const Settings& s);
// The file keeps the drive as 1 (A:) or 2 (B:); settings_drive is false for any other number.
std::int16_t settings_file_drive(dos::Drive drive);
bool settings_drive(std::int16_t number, dos::Drive& drive);
