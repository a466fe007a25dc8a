// Running the whole program in a flow test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/zep_main.h"
#include "block/payment_block.h"
#include "block/saved_block.h"
#include "form/form_paging.h"
#include "frontends/headless/session.h"
#include "master_data/update_prompts.h"
#include "settings/settings.h"
#include "tests/support/record_text.h"

namespace flow {

// Runs the program through every step; fails when it ended before the last one, so that no
// check is skipped unseen.
inline int run_all(headless::Session& s) {
    bool reached = false;
    s.check([&] { reached = true; });
    int status = s.run(zep_main);
    EXPECT_TRUE(reached) << "the program ended before the last step";
    return status;
}

// Closing a box or a pressed button waits for the mouse button, and the harness takes the next
// step at that wait already. A key without a meaning on the main screen lets the program get
// back to its loop first.
inline constexpr const char* SETTLE = "F5";

using test_support::set;

// A complete payment (texts in code page 437) whose bank code was accepted before and whose
// payee was compared with the master data, so that storing it asks nothing.
inline void fill_slot(int index, const char* name, std::int16_t kind = KIND_CREDIT,
                      const char* amount = "10,00", const char* purpose = "") {
    reset_slot(index);
    PaymentRecord& r = payment_block.slots[index];
    set(r.name, name);
    set(r.place, "10115 Berlin");
    set(r.account_number, "12344");  // right check digits for the code: no account warning
    set(r.bank_code, "37050198");
    set(r.bank_name, "Sparkasse");
    set(r.amount, amount);
    set(r.purpose[0], purpose);
    r.kind = kind;
    r.text_key = kind == KIND_CREDIT ? 51 : 5;
    r.accepted_bank_code = 37050198;
    r.payee_checksum = payee_checksum_of(payee_candidate(r));
}

// The block's end and the slot the form shows; the total follows the slots.
inline void show_block(int last, int current) {
    payment_block.last_index = static_cast<std::int16_t>(last);
    payment_block.current_index = static_cast<std::int16_t>(current);
    payment_block.total = 0.0;
    for (int i = 0; i <= last; ++i) {
        double v = slot_amount_pfennigs(i);
        payment_block.total += payment_block.slots[i].kind == KIND_DEBIT ? -v : v;
    }
    page_form(0);
}

// "ZEP.ini" (version 6.0) holding the settings.
inline std::string settings_file(const Settings& s) {
    const SettingsFile file = settings_file_of(s);
    return std::string(reinterpret_cast<const char*>(&file), sizeof file);
}

// The block as it stands is what its file holds: leaving it asks nothing.
inline void as_saved() { remember_saved_block(payment_block.last_index); }

// The answers of "Zahlungsblock speichern?", clicked on their buttons (the box stands at column
// 21, row 12, with its three buttons at x 187, 277 and 367, y 252, 85 x 21 pixels each).
enum SaveAnswer { SAVE_YES = 187, SAVE_NO = 277, SAVE_CANCEL = 367 };
inline headless::Session& answer_save_question(headless::Session& s, SaveAnswer answer) {
    return s.click(answer + 42, 262);
}

// A complete originator.
inline void set_originator(const char* bank_name = "Sparkasse Musterstadt") {
    OriginatorRecord& o = payment_block.originator;
    set(o.name, "Muster GmbH");
    set(o.street, "Hauptstr. 1");
    set(o.place, "12345 Musterstadt");
    set(o.bank_name, bank_name);
    set(o.bank_code, "37050198");
    set(o.account_number, "1234567");
}

}  // namespace flow
