/*
 * Holds the export's two messages and the step between writing and reading back; reset_sepa_state
 * restores their start values.
 */
#include "sepa/sepa_state.h"

#include "sepa/sepa_export.h"
#include "sepa/sepa_test_seam.h"

constinit SepaMessage sepa_credits{};
constinit SepaMessage sepa_debits{};
using FileWritten = void (*)(const char* dos_path);
constinit FileWritten sepa_file_written = nullptr;

void reset_sepa_state() {
    sepa_credits = SepaMessage{};
    sepa_debits = SepaMessage{};
    sepa_file_written = nullptr;
}
