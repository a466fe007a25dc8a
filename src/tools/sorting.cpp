#include "tools/sorting.h"

#include <algorithm>
#include <cstddef>

#include "form/form_paging.h"

namespace {

// Unsigned byte comparison of two text fields, never past the field's end; fold turns A-Z
// into a-z first. A prefix sorts before the longer text.
template <std::size_t N>
int compare_field(const char (&a)[N], const char (&b)[N], bool fold) {
    for (std::size_t i = 0; i < N; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (fold) {
            if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
            if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
        }
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
    return 0;
}

}  // namespace

int compare_payments(const PaymentRecord& a, const PaymentRecord& b) {
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    if (int c = compare_field(a.name, b.name, false)) return c;
    return compare_field(a.purpose[0], b.purpose[0], true);
}

void sort_block() {
    const int count = std::min<int>(payment_block.save_index + 1, SLOT_COUNT);
    if (count > 1)
        std::sort(payment_block.slots, payment_block.slots + count,
                  [](const PaymentRecord& a, const PaymentRecord& b) { return compare_payments(a, b) < 0; });
    page_form(0);
}
