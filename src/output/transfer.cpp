#include "output/transfer.h"

#include "block/payment_block.h"
#include "output/dtaus_writer.h"
#include "platform/cp437.h"
#include "ui/message_box.h"

void transfer_block() {
    // The bank in words is not needed on the diskette; the slip then names no bank.
    const OriginatorRecord& o = payment_block.originator;
    if (!o.name[0] || !o.place[0] || !o.street[0] || !o.bank_code[0] || !o.account_number[0]) {
        MessageBox(17, 12, 4, BUTTONS_OK, "Fehler", "Auftraggeberangaben sind unvollständig!"_cp);
        return;
    }
    // A block that cannot become a file is told before the diskette is asked for.
    if (!dtaus_block_writable()) return;
    if (MessageBox(17, 12, 3, BUTTONS_OK_CANCEL, "Überweisen"_cp,
                   "Diskette für Kreditinstitut einlegen!"_cp) != 1)
        return;
    write_dtaus_file();
}
