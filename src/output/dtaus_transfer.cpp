/*
 * Takes a block from memory to the medium in fixed order: build all records, write them through a
 * temporary file, read the result back. The first step that fails ends the transfer and leaves its
 * code in the outcome, with the failed slot or the finding where there is one. The message
 * functions turn that outcome into text afterwards.
 */
#include "output/dtaus_transfer.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "printer_output/printer_output.h"

DtausOutcome write_dtaus_to(const char* path, const PaymentBlock& block, const dtaus::RunValues& run) {
    DtausOutcome outcome;
    // Every value is checked against its field before the medium is touched.
    const dtaus::WrittenFile file = dtaus::write(block, run);
    if (!file.ok()) {
        outcome.result = DTAUS_UNWRITABLE;
        outcome.failed_slot = file.failed_slot;
        return outcome;
    }
    dos::FileWriter writer;
    if (!writer.create(path)) {
        outcome.result = DTAUS_NOT_CREATED;
        return outcome;
    }
    // commit is tried only after a complete write, so a partly written file does not take the
    // place of an earlier one.
    const bool written = writer.write(file.bytes.data(), file.bytes.size()) && writer.commit();
    // The temporary file goes; an earlier file stays as it was. So do the temporary files of
    // transfers that were cut off, now that the medium is in.
    if (!written) writer.abort();
    dos::remove_stale_temporaries(path);
    if (!written) {
        outcome.result = DTAUS_NOT_WRITTEN;
        return outcome;
    }
    outcome.finding = read_back_dtaus(path, block, run);
    if (outcome.finding.kind != READBACK_SAME) {
        outcome.result = DTAUS_READ_BACK;
        return outcome;
    }
    // Filled in only here: after any other result contents keeps its defaults and is no basis for
    // slips.
    outcome.contents = file.contents;
    return outcome;
}

void unwritable_message(int slot, char* out, std::size_t size) {
    // Slots count from 0, the message from 1: slot 2 gives "Zahlung 3". A negative value other
    // than DTAUS_SUMS_UNFIT gets the originator's text.
    if (slot >= 0)
        std::snprintf(out, size, "Zahlung %d ist fehlerhaft: keine Diskettendatei geschrieben!", slot + 1);
    else if (slot == DTAUS_SUMS_UNFIT)
        std::snprintf(out, size, "%s", "Summen zu groß für DTAUS: keine Diskettendatei geschrieben!"_cp);
    else
        std::snprintf(out, size, "%s", "Auftraggeberangaben passen nicht in die Datei!");
}

void dtaus_outcome_message(const DtausOutcome& outcome, char* out, std::size_t size) {
    switch (outcome.result) {
        case DTAUS_DONE: std::snprintf(out, size, "%s", ""); break;
        case DTAUS_UNWRITABLE: unwritable_message(outcome.failed_slot, out, size); break;
        case DTAUS_NOT_CREATED: std::snprintf(out, size, "%s", file_error_text(FileError::CREATE)); break;
        case DTAUS_NOT_WRITTEN: std::snprintf(out, size, "%s", file_error_text(FileError::DISKETTE_FULL)); break;
        default: read_back_message(outcome.finding, out, size); break;
    }
}
