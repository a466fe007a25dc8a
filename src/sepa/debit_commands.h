// The program's steps of the direct-debit cycle: the pre-notifications of the payment block
// ("Bearbeiten" - "Vorabankündigung") and the mandates' last use once its debits went out.
#pragma once

#include "sepa/sepa_document.h"

// The command; runs after settle_form answered 1. Asks nothing of a block without debits but
// says so; names every payer whose letter cannot be made in one box before anything is printed;
// asks for the collection date, prints one letter per debit as one printout and keeps the date
// in the block's announcement.
void prenotify_command();

// "Vorabankündigung: 30.03.2027" (or "keine", "unlesbar") at a row and column of the current
// dialog: what the payment block's letters announced.
void show_announced_date(int row, int column);

// After the debits of the payment block were written and read back: each mandate they took gets
// its last use (and RCUR after FRST), and the mandate file is saved.
void record_mandate_use(const SepaMessage& debits);
