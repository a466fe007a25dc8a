/*
 * Defines the block globals with constant initialization and restores the same values on reset; a
 * changed start-up value must go in both places.
 */
#include "block/block_state.h"

#include "block/block_files.h"
#include "block/payment_block.h"
#include "block/saved_block.h"

constinit PaymentBlock payment_block{};
constinit SavedBlock saved_block{0, {}, -1, {}};
constinit std::int16_t startup_block_refused = 0;

void reset_block_state() {
    payment_block = PaymentBlock{};
    saved_block = SavedBlock{0, {}, -1, {}};
    startup_block_refused = 0;
    reset_block_links();
}
