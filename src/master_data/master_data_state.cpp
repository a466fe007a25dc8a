/*
 * Defines the master data's globals with constant initialisation, so start-up code in other files
 * can already read them, and sets them back to the same values on reset. A global added here needs
 * its own line in the reset too.
 */
#include "master_data/master_data_state.h"

#include "master_data/mandates.h"
#include "master_data/master_files.h"
#include "master_data/payee_picker.h"

constinit PayeeRecord payee_table[PAYEE_CAPACITY]{};
constinit std::int16_t payee_last = -1;
constinit OriginatorRecord originator_table[ORIGINATOR_CAPACITY]{};
constinit std::int16_t originator_last = -1;
constinit OriginatorRecord default_originator{};
constinit std::int16_t payees_modified = 0;

constinit Mandate mandate_table[MANDATE_CAPACITY]{};
constinit int mandate_count = 0;
constinit std::int16_t mandates_modified = 0;
constinit MandateNotes mandate_notes{};
constinit std::int16_t mandate_file_incomplete = 0;

constinit std::int16_t payee_matches[PAYEE_CAPACITY]{};
constinit int payee_match_count = 0;

void reset_master_data_state() {
    for (PayeeRecord& p : payee_table) p = PayeeRecord{};
    payee_last = -1;
    for (OriginatorRecord& o : originator_table) o = OriginatorRecord{};
    originator_last = -1;
    default_originator = OriginatorRecord{};
    payees_modified = 0;
    // A cleared entry has sequence 0, which is SEQUENCE_FIRST and not SEQUENCE_NONE, so it is
    // mandate_count that tells an empty table.
    for (Mandate& m : mandate_table) m = Mandate{};
    mandate_count = 0;
    mandates_modified = 0;
    mandate_notes = MandateNotes{};
    mandate_file_incomplete = 0;
    for (std::int16_t& m : payee_matches) m = 0;
    payee_match_count = 0;
}
