// Pre-notifications ("Vorabankündigung"): before a block's direct debits go to the bank, every
// payer is told amount and collection date, one letter per debit. Pure functions over explicit
// values: the menu command and zep-block ask, print or write what they give.
#pragma once

#include <cstddef>

#include "block/announced_date.h"
#include "block/payment_block.h"
#include "platform/host.h"
#include "printer_output/printer_output.h"
#include "sepa/sepa_build.h"
#include "settings/sepa_settings.h"

// The earliest date letters sent today can announce: today plus the pre-notification lead, and
// no day before the first collection date the bank's rule allows; the first TARGET day from there.
platform::Date earliest_due_date(const SepaSettings& settings, const platform::Date& today);
// The date proposed: the one the block's letters named before while it can still be announced
// (letters for a payer added later then name the same day), else the earliest.
platform::Date proposed_due_date(const SepaSettings& settings, const platform::Date& today,
                                 const AnnouncedDate& announced);
// Why a collection date cannot be announced today (code page 437, the program's message), into
// text; false when it can.
bool due_date_refused(const platform::Date& due, const SepaSettings& settings, const platform::Date& today, char* text,
                      std::size_t size);

// What keeps the block's debits (slots 0 ... save_index) from their letters before a date is
// asked: the creditor identifier, the originator's name, and for each debit a mandate and an IBAN.
// One line each into problems; true when nothing.
bool prenotification_check(const PaymentBlock& block, const SepaExportValues& values, SepaProblems& problems);
// The mandates of the debits for a collection on due (used once, lapsed); true when they take it.
bool prenotification_mandates(const PaymentBlock& block, const SepaExportValues& values, const platform::Date& due,
                              SepaProblems& problems);

// The letters, one page per debit in the block's order; values.today is the letters' date. The
// debits must have passed prenotification_check.
Printout prenotification_letters(const PaymentBlock& block, const SepaExportValues& values, const platform::Date& due);
