#include "block/block_state.h"

#include "block/payment_block.h"
#include "block/saved_block.h"

constinit PaymentBlock payment_block{};
constinit SavedBlock saved_block{0, {}, -1, {}};

void reset_block_state() {
    payment_block = PaymentBlock{};
    saved_block = SavedBlock{0, {}, -1, {}};
    reset_block_links();
}
