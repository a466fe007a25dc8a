// The DTAUS reader ("DTAUS einlesen", zep-dtaus): the whole buffer, every payment visited, and
// the texts it gives people about a break.
#include <cstddef>
#include <cstdint>

#include "output/dtaus_reader.h"

namespace {
void visit(const dtaus::Payment&, void* context) { ++*static_cast<long*>(context); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dtaus::ReadResult result;
    long payments = 0;
    if (!dtaus::read_file(data, size, result, visit, &payments)) {
        char text[160];
        dtaus::error_place(result.error, text, sizeof text);
        dtaus::error_detail(result.error, text, sizeof text);
    }
    return 0;
}
