// The DTAUS reader ("DTAUS einlesen", zep-dtaus): the whole buffer, every payment visited, and
// the texts it gives people about a break and about a character outside the DTAUS set.
#include <cstddef>
#include <cstdint>

#include "dtaus_reader/dtaus_reader.h"

namespace {
void visit(const dtaus::Payment&, void* context) { ++*static_cast<long*>(context); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dtaus::ReadResult result;
    long payments = 0;
    char text[160];
    if (!dtaus::read_file(data, size, result, visit, &payments)) {
        dtaus::error_place(result.error, text, sizeof text);
        dtaus::error_detail(result.error, text, sizeof text);
    }
    if (result.characters_outside_set > 0) {
        dtaus::error_place(result.first_outside_set, text, sizeof text);
        dtaus::error_detail(result.first_outside_set, text, sizeof text);
        dtaus::outside_set_text(result, text, sizeof text);
    }
    return 0;
}
