/*
 * Defines the output globals that three other headers declare and sets them back to their start-up
 * values, so that a reset leaves no file date, code link or remembered transfer behind.
 */
#include "output/output_state.h"

#include <cstring>

#include "output/dtaus_writer.h"
#include "output/payment_list.h"
#include "output/reprint.h"
#include "printer_output/printer_output_state.h"

namespace {

pdf::Codes no_codes() { return {}; }

}  // namespace

constinit char dtaus_date6[7] = "";
constinit PaymentListLinks payment_list_links{no_codes};
constinit LastTransfer last_transfer{};

void reset_payment_list_links() { payment_list_links = PaymentListLinks{no_codes}; }

void reset_output_state() {
    std::memset(dtaus_date6, 0, sizeof dtaus_date6);
    reset_payment_list_links();
    last_transfer = LastTransfer{};
    reset_printer_output_state();
}
