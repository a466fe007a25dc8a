// The SEPA accompanying list: for each file of a transfer its name, message id, number of
// payments and control sum in euro (and the block's sum in DM when the amounts are DM), then
// each payment with its name, IBAN and amount. One printout.
#pragma once

#include "block/payment_block.h"
#include "printer_output/printer_output.h"
#include "sepa/sepa_document.h"

// The list of the messages given (either may be empty, count 0) of the block's payments, as
// pages of fifty payments; the debits' file begins a page of its own. With DM amounts (euro
// false) each file's sum in DM is taken from the block's slots.
Printout sepa_list(const SepaMessage& credits, const SepaMessage& debits, const PaymentBlock& block, bool euro);

// The list of the payment block's messages, a paper prompt before each page. 0 when the user
// gave up.
int print_sepa_list(const SepaMessage& credits, const SepaMessage& debits);
// The same for messages of another block and currency.
int print_sepa_list(const SepaMessage& credits, const SepaMessage& debits, const PaymentBlock& block, bool euro);
