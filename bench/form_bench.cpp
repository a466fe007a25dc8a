// The form while the user types and pages, against drawing the same number of form-font glyphs:
// typing into a full field redraws all its cells (the insert shifts them), paging stores the
// form and redraws every field, the number, the key and the total.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>

#include "app/layer_links.h"
#include "bench/ratio.h"
#include "block/payment_block.h"
#include "form/field_editor.h"
#include "form/form_layout.h"
#include "form/form_paging.h"
#include "form/form_startup.h"
#include "master_data/update_prompts.h"
#include "platform/graphics/graphics.h"
#include "tests/support/null_host.h"
#include "ui/text.h"

namespace {

void fill(PaymentRecord& r, const char* name) {
    r = PaymentRecord{};
    r.gross_amount = r.net_amount = -1.0;
    r.kind = KIND_CREDIT;
    r.text_key = DEFAULT_TEXT_KEY;
    std::strcpy(r.name, name);
    std::strcpy(r.place, "53111 Bonn");
    std::strcpy(r.account_number, "1234567890");
    std::strcpy(r.bank_code, "10000000");
    std::strcpy(r.bank_name, "Postbank Berlin");
    std::strcpy(r.amount, "1234,50");
    std::strcpy(r.purpose[0], "Rechnung 4711 vom 3.3.95");
    std::strcpy(r.purpose[1], "Kundennummer 815");
    std::strcpy(r.purpose[2], "Skonto 3 Prozent");
    r.accepted_bank_code = 10000000;
    r.payee_checksum = payee_checksum_of(payee_candidate(r));
}

struct Setup {
    test_support::NullHost host;
    Setup() {
        if (::chdir(ZEP_PROGRAM_DIR) != 0) return;
        link_layers();  // paging compares each payee with the master data, as in the program
        gfx::init_graph();
        for (int i = 0; i < SLOT_COUNT; ++i) reset_slot(i);
        show_form_picture();
        PaymentRecord a{}, b{};
        fill(a, "Adler & Soehne GmbH");
        fill(b, "Becker Baustoffe KG");
        payment_block.slots[0] = a;
        payment_block.slots[1] = b;
        payment_block.last_index = 1;
        payment_block.total = 2 * 123450.0;
        page_form(0);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

double glyphs_ns(int count) {
    int i = 0;
    return bench::time_per_call([&] {
        for (int g = 0; g < count; ++g)
            draw_glyph(static_cast<unsigned char>('A' + (i++ % 26)), 48 + 10 * (g % 27), 300, 9);
    });
}

int glyphs_of(const PaymentRecord& r) {
    int n = 4 + 2;  // payment number and text key
    for (const char* f : {r.name, r.place, r.account_number, r.bank_code, r.bank_name, r.amount,
                          r.purpose[0], r.purpose[1], r.purpose[2]})
        for (const char* p = f; *p; ++p) n += *p != ' ';
    return n;
}

void BM_type_into_full_field(benchmark::State& state) {
    setup();
    FormEditor& e = form_editor;
    e.current_field = FIELD_NAME;
    e.cursor = 0;
    for (int i = 0; i < 27; ++i) form_key_handler('x', 0);
    static const double baseline = glyphs_ns(27);  // the shifted cells and the typed one
    int i = 0;
    bench::run_against(state, baseline, [&] {
        e.cursor = 0;
        form_key_handler('a' + (i++ % 26), 0);
    });
    state.counters["glyphs"] = 27;
    state.SetItemsProcessed(state.iterations());  // characters per second
}
BENCHMARK(BM_type_into_full_field);

void BM_page_one_payment(benchmark::State& state) {
    setup();
    page_form(0);
    const int glyphs = (glyphs_of(payment_block.slots[0]) + glyphs_of(payment_block.slots[1])) / 2;
    static const double baseline = glyphs_ns(glyphs);
    bool forward = true;
    bench::run_against(state, baseline, [&] {
        page_form(forward ? +1 : -1);
        forward = !forward;
    });
    state.counters["glyphs"] = glyphs;
    state.SetItemsProcessed(state.iterations());  // payments per second
}
BENCHMARK(BM_page_one_payment);

}  // namespace
