// The read-only B-tree of listed bank codes, "BTree.BLZ", open for the whole run.
#pragma once

#include <cstdint>

#include "layouts/btree_node.h"

void open_bank_code_index();
void close_bank_code_index();
// 1 when code is listed in the subtree rooted at node.
int find_bank_code(std::uint32_t code, std::uint16_t node);
// The bank-code step of the form check, for the code the form read from its field: 0 accepted,
// ERR_NO_ACCOUNT (1) when the user refused.
int check_bank_code(std::uint32_t code);
