#include "bank_codes/bank_code_index.h"

#include <cstdio>
#include <cstring>

#include "bank_codes/bank_code_index_test_seam.h"
#include "block/payment_block.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "ui/message_box.h"

namespace {

// The open "BTree.BLZ" and the one node buffer every step of a search reuses.
struct BankCodeIndex {
    std::FILE* file = nullptr;
    std::uint32_t node_count = 0;  // whole nodes in the file
    BTreeNode node;
};
BankCodeIndex bank_code_index;

constexpr int CODE_REFUSED = 1;  // ERR_NO_ACCOUNT of the form check

// Reads node number into the buffer; false when the file does not hold it whole.
bool read_node(std::uint16_t number) {
    BankCodeIndex& index = bank_code_index;
    if (!index.file || number >= index.node_count) return false;
    ++bank_code_node_reads;
    return std::fseek(index.file, long(std::uint32_t(number) * BTREE_NODE_SIZE), SEEK_SET) == 0 &&
           std::fread(&index.node, sizeof index.node, 1, index.file) == 1;
}

}  // namespace

void open_bank_code_index() {
    close_bank_code_index();
    BankCodeIndex& index = bank_code_index;
    index.file = dos::open("BTree.BLZ", "rb");
    if (!index.file) return;
    if (std::fseek(index.file, 0, SEEK_END) == 0) {
        long size = std::ftell(index.file);
        index.node_count = size > 0 ? std::uint32_t(size / BTREE_NODE_SIZE) : 0;
    }
}

void close_bank_code_index() {
    if (bank_code_index.file) std::fclose(bank_code_index.file);
    bank_code_index.file = nullptr;
    bank_code_index.node_count = 0;
}

int find_bank_code(std::uint32_t code, std::uint16_t node) {
    // A path through a sound tree visits every node at most once, so a longer one means a loop of
    // child pointers: the code then counts as not listed.
    for (std::uint32_t depth = 0; depth < bank_code_index.node_count; ++depth) {
        if (node == BTREE_NIL || !read_node(node)) return 0;
        const BTreeNode& read = bank_code_index.node;
        int n = read.count;
        if (n < 1 || n > BTREE_MAX_KEYS) return 0;
        int low = 0, high = n;  // idx = number of keys smaller than code
        while (low < high) {
            int mid = (low + high) / 2;
            if (read.entries[mid].key < code) low = mid + 1;
            else high = mid;
        }
        if (low < n && read.entries[low].key == code) return 1;
        node = read.entries[low].child;
    }
    return 0;
}

int check_bank_code(std::uint32_t code) {
    PaymentRecord& slot = payment_block.slots[payment_block.current_index];
    if (std::int64_t(code) == slot.accepted_bank_code) return 0;
    if (find_bank_code(code, BTREE_ROOT) ||
        MessageBox(24, 11, 4, BUTTONS_ACCEPT_CANCEL, "Achtung!", "Unbekannte Bankleitzahl!") == 1) {
        slot.accepted_bank_code = std::int32_t(code);
        return 0;
    }
    slot.accepted_bank_code = -1;
    return CODE_REFUSED;
}
