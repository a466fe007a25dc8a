// The SEPA accompanying list: for each file of a transfer its name, message id, number of
// payments and control sum in euro (and the block's sum in DM when the amounts are DM), then
// each payment with its name, IBAN and amount. One printout.
#pragma once

#include "sepa/sepa_document.h"

// The list of the messages given (either may be empty, count 0). 0 when the user gave up.
int print_sepa_list(const SepaMessage& credits, const SepaMessage& debits);
