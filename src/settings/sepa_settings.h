// The SEPA and currency settings, kept in "SEPA.ini" beside "ZEP.ini": UTF-8 lines key=value
// that an administrator can also write by hand. What "Diskette" produces (the DTAUS file by
// default), the SEPA version, the currency amounts are typed in, the creditor identifier, the
// direct-debit kind, the days to the execution or collection date, whether credit transfers go
// out as instant transfers, and the days a pre-notification goes out before the collection date.
#pragma once

#include <cstdint>

#include "settings/settings_lines.h"

inline constexpr std::int16_t OUTPUT_DTAUS = 0;
inline constexpr std::int16_t OUTPUT_SEPA = 1;
inline constexpr std::int16_t SEPA_VERSION_CURRENT = 0;  // pain.001.001.09, pain.008.001.08
inline constexpr std::int16_t SEPA_VERSION_OLDER = 1;    // pain.001.001.03, pain.008.001.02
inline constexpr std::int16_t CURRENCY_DM = 0;
inline constexpr std::int16_t CURRENCY_EURO = 1;
inline constexpr std::int16_t DEBIT_CORE = 0;
inline constexpr std::int16_t DEBIT_B2B = 1;

inline constexpr int CREDITOR_ID_SIZE = 36;  // 35 characters and the terminator
inline constexpr int MAX_LEAD_DAYS = 30;
// 14 calendar days unless the payers agreed to another lead.
inline constexpr std::int16_t DEFAULT_PRENOTICE_DAYS = 14;
inline constexpr int MAX_PRENOTICE_DAYS = 60;

struct SepaSettings {
    std::int16_t output = OUTPUT_DTAUS;
    std::int16_t version = SEPA_VERSION_CURRENT;
    std::int16_t currency = CURRENCY_DM;
    char creditor_id[CREDITOR_ID_SIZE] = "";  // upper case, no blanks; empty: none yet
    std::int16_t debit_kind = DEBIT_CORE;
    std::int16_t lead_days = 1;  // from today to the requested execution or collection date
    std::int16_t instant = 0;    // 1: credit transfers as SEPA Instant (local instrument INST)
    std::int16_t prenotice_days = DEFAULT_PRENOTICE_DAYS;  // from the letters to the collection date
};

extern SepaSettings sepa_settings;

// What reading "SEPA.ini" found wrong, one line each (code page 437), for the note at start.
using SepaSettingsNotes = SettingsNotes;
inline constexpr int SEPA_NOTE_LINES = SETTINGS_NOTE_LINES;
inline constexpr int SEPA_NOTE_SIZE = SETTINGS_NOTE_SIZE;
extern SepaSettingsNotes sepa_settings_notes;

// Reads "SEPA.ini". A missing file keeps the defaults; a line with an unknown key or a bad value
// keeps that setting's default and is noted in sepa_settings_notes.
void load_sepa_settings();
// Writes "SEPA.ini" the safe way; a file with a line the settings left out is kept aside as
// "SEPA.ini.defekt" first. Reports its own failures. True when it was written.
bool save_sepa_settings();
// The file's text for the settings s, and the settings a text gives (notes into notes). Lines
// end in CR-LF, LF or a lone CR, and are numbered from 1; a line too long is named and left out,
// the lines after it are read.
int sepa_settings_text(const SepaSettings& s, char* out, int size);
SepaSettings parse_sepa_settings(const char* text, int length, SepaSettingsNotes& notes);

// 1 when the amounts are euro.
int amounts_in_euro();
// "DM" or "EUR".
const char* currency_name();

// A creditor identifier: two letters, two check digits, a three-character business code that the
// check leaves out, and the national part; the check digits by ISO 7064 MOD 97-10. Upper case,
// no blanks. 1 when it holds.
int creditor_id_valid(const char* id);
// The remainder modulo 97 of the digits a text gives when every letter counts as two digits
// (A = 10 ... Z = 35); -1 when the text holds anything but letters and digits.
int iso7064_remainder(const char* text);
