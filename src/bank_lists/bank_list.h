// The Bundesbank's bank-code list (its fixed-width text file, ISO 8859-1) and the two files the
// program makes of it: the bank-code directory "BTree.BLZ" and the bank information file
// "Banken.BLZ". Used by the update tool, which the build also runs on the packaged list.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "layouts/bank_info_file.h"
#include "layouts/btree_node.h"

// Where each code's own line is: "blz.txt, Zeile 17", for the checks over the whole list.
using BankListPlaces = std::map<std::uint32_t, std::string>;

// Reads one list into banks, one record for each code, taken from the code's own line (the
// line whose second field is 1); a code that banks holds already is replaced. Lines end in
// "\r\n", "\n" or a lone "\r". false, with a German message naming the line in error, when any
// line does not have the list's format or a code has no line of its own; banks is then as it
// was. places, when given, receives the place of each code's own line.
bool read_bank_list(const std::string& path, std::vector<BankInfoRecord>& banks,
                    std::string& error, BankListPlaces* places = nullptr);

// The successors over the whole list (ascending by code): each one a listed code, none the
// code itself, none leading back round to where it started. false with a German message that
// names the line of the first that is not.
bool check_successors(const std::vector<BankInfoRecord>& banks, const BankListPlaces& places,
                      std::string& error);

// The number of codes a bank information file holds (its bytes); -1 when it is not one whole.
long bank_info_codes(const std::string& bytes);

// A balanced B-tree of the codes (ascending, each once): node 0 the root, every leaf at the same
// depth, nodes numbered level by level. Empty when the codes need more nodes than a node number
// can name.
std::vector<BTreeNode> bank_code_tree(const std::vector<std::uint32_t>& codes);

// The bank information file for the banks (ascending by code).
std::string bank_info_file(const std::vector<BankInfoRecord>& banks);

// Writes "BTree.BLZ" and "Banken.BLZ" for the banks into the current directory, each through a
// temporary file; the two are renamed over the old ones only when both are written whole.
// 1 done; 0 failed, with a German message, and both old files untouched; -1 when only the
// rename of "Banken.BLZ" failed, after "BTree.BLZ" was renewed.
int write_bank_files(const std::vector<BankInfoRecord>& banks, std::string& error);
