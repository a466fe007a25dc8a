// One node of the bank-code directory "BTree.BLZ", as the generator writes it and the program
// reads it. The file is an array of nodes, node k at byte 512 × k, the root at node 0.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the file layouts are little-endian");

inline constexpr int BTREE_NODE_SIZE = 512;
inline constexpr std::uint16_t BTREE_ROOT = 0;
inline constexpr std::uint16_t BTREE_NIL = 0xF0F0;  // no child: every child of a leaf
inline constexpr int BTREE_MAX_KEYS = 84;

#pragma pack(push, 1)
// entries[i].child leads to the keys below entries[i].key and above the key before it. The entry
// behind the last key holds only the child for the keys above all of them; its key and the rest
// of the node are never read.
struct BTreeEntry {
    std::uint16_t child;  // node number
    std::uint32_t key;    // a bank code; strictly ascending within the node
};

struct BTreeNode {
    std::uint16_t count;  // keys in the node, 1 to BTREE_MAX_KEYS
    BTreeEntry entries[BTREE_MAX_KEYS + 1];
};
#pragma pack(pop)

static_assert(sizeof(BTreeEntry) == 6);
static_assert(offsetof(BTreeEntry, child) == 0);
static_assert(offsetof(BTreeEntry, key) == 2);
static_assert(offsetof(BTreeNode, entries) == 2);
static_assert(sizeof(BTreeNode) == BTREE_NODE_SIZE);
