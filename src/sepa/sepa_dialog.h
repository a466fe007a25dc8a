// "Optionen" -> "SEPA": what "Diskette" produces, the SEPA version, the currency of the amounts,
// the direct-debit kind, the creditor identifier and the lead days. OK stores them and writes
// "SEPA.ini" at once; cancel leaves everything as it was.
#pragma once

void sepa_dialog();
