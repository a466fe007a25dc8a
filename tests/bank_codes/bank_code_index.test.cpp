#include "bank_codes/bank_code_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bank_codes/bank_code_index_test_seam.h"
#include "block/payment_block.h"
#include "frontends/headless/session.h"
#include "platform/graphics/graphics.h"
#include "tests/support/bank_code_lists.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

constexpr std::uint16_t NIL = BTREE_NIL;

// One node as the file holds it; no children means a leaf.
struct Node {
    std::vector<std::uint32_t> keys;
    std::vector<std::uint16_t> children;
    int count = -1;  // the stored key count when it should lie
};

std::string node_bytes(const Node& node) {
    BTreeNode b;
    std::memset(&b, 0xEE, sizeof b);  // what is not read: any content
    std::size_t n = node.keys.size();
    b.count = std::uint16_t(node.count >= 0 ? node.count : int(n));
    for (std::size_t i = 0; i <= n; ++i) {
        b.entries[i].child = node.children.empty() ? NIL : node.children[i];
        if (i < n) b.entries[i].key = node.keys[i];
    }
    return std::string(reinterpret_cast<const char*>(&b), sizeof b);
}

void write_tree(const test_support::ProgramDir& dir, const std::vector<Node>& nodes) {
    std::string file;
    for (const Node& n : nodes) file += node_bytes(n);
    dir.write("BTree.BLZ", file);
}

// Three levels; keys in the root and in inner nodes, single-key nodes among them.
const std::vector<Node> THREE_LEVELS = {
    {{500}, {1, 2}},                //  0: root
    {{100, 300}, {3, 4, 5}},        //  1
    {{700, 900}, {6, 7, 8}},        //  2
    {{50}},                         //  3
    {{200}},                        //  4
    {{400}},                        //  5
    {{600}},                        //  6
    {{800}},                        //  7
    {{950, 990}},                   //  8
};

class BankCodeIndexTest : public ::testing::Test {
protected:
    ~BankCodeIndexTest() override { close_bank_code_index(); }
    std::uint32_t reads_for(std::uint32_t code, int& found, std::uint16_t node = BTREE_ROOT) {
        std::uint32_t before = bank_code_node_reads;
        found = find_bank_code(code, node);
        return bank_code_node_reads - before;
    }

    test_support::NullHost host;
    test_support::ProgramDir dir{test_support::EMPTY};
};

TEST_F(BankCodeIndexTest, LookupFollowsTheChildren) {
    write_tree(dir, THREE_LEVELS);
    open_bank_code_index();
    struct Case {
        std::uint32_t code;
        int found;
        std::uint32_t reads;
    } cases[] = {
        {500, 1, 1},  {100, 1, 2}, {300, 1, 2}, {900, 1, 2},  // keys of inner nodes
        {50, 1, 3},   {200, 1, 3}, {400, 1, 3}, {600, 1, 3}, {800, 1, 3}, {950, 1, 3}, {990, 1, 3},
        {49, 0, 3},   {0, 0, 3},    // below every key: child(0) down to the leftmost leaf
        {991, 0, 3},  {0xFFFFFFFF, 0, 3},  // above every key: child(n) down to the rightmost leaf
        {60, 0, 3},   {650, 0, 3}, {450, 0, 3}, {501, 0, 3}, {499, 0, 3},
    };
    for (const Case& c : cases) {
        int found = -1;
        EXPECT_EQ(reads_for(c.code, found), c.reads) << c.code;
        EXPECT_EQ(found, c.found) << c.code;
    }
    EXPECT_EQ(find_bank_code(200, 1), 1) << "a subtree of its own";
    EXPECT_EQ(find_bank_code(700, 1), 0);
    EXPECT_EQ(find_bank_code(500, NIL), 0);
}

TEST_F(BankCodeIndexTest, SingleKeyNodeContinuesInItsSecondChild) {
    write_tree(dir, {{{10000000}, {1, 2}}, {{5000000}}, {{20000000, 30000000}}});
    open_bank_code_index();
    EXPECT_EQ(find_bank_code(30000000, BTREE_ROOT), 1);
    EXPECT_EQ(find_bank_code(5000000, BTREE_ROOT), 1);
    EXPECT_EQ(find_bank_code(10000000, BTREE_ROOT), 1);
    EXPECT_EQ(find_bank_code(10000001, BTREE_ROOT), 0);
}

// Damaged files answer "not listed" and end: impossible counts, nodes past the end, loops.
TEST_F(BankCodeIndexTest, DamagedTreesAnswerNotListed) {
    struct Case {
        const char* what;
        std::vector<Node> nodes;
        std::uint32_t code;
    } cases[] = {
        {"key count 0", {{{500}, {}, 0}}, 500},
        {"key count 85", {{{500}, {}, 85}}, 500},
        {"child past the end", {{{500}, {1, 7}}, {{100}}}, 600},
        {"node number at the end", {{{500}, {1, 2}}, {{100}}}, 600},
        {"root is its own child", {{{500}, {0, 0}}}, 100},
        {"loop of two nodes", {{{500}, {1, 1}}, {{300}, {0, 0}}}, 100},
        {"inner node with count 0", {{{500}, {1, 1}}, {{300}, {}, 0}}, 300},
    };
    for (const Case& c : cases) {
        write_tree(dir, c.nodes);
        open_bank_code_index();
        EXPECT_EQ(find_bank_code(c.code, BTREE_ROOT), 0) << c.what;
    }
    write_tree(dir, {{{500}, {0, 0}}});
    open_bank_code_index();
    EXPECT_EQ(find_bank_code(500, BTREE_ROOT), 1) << "a healthy path in a damaged file";

    dir.write("BTree.BLZ", node_bytes({{500}}).substr(0, 300));
    open_bank_code_index();
    EXPECT_EQ(find_bank_code(500, BTREE_ROOT), 0) << "a short file";
    dir.write("BTree.BLZ", "");
    open_bank_code_index();
    EXPECT_EQ(find_bank_code(500, BTREE_ROOT), 0) << "an empty file";
    std::filesystem::remove(dir.file("BTree.BLZ"));
    open_bank_code_index();
    EXPECT_EQ(find_bank_code(500, BTREE_ROOT), 0) << "no file";
}

// The generated directory: every code of the source list is found, its neighbours are not, and
// no lookup takes more reads than the tree has levels.
TEST(GeneratedBankCodes, EveryCodeOfTheListAndNoOther) {
    test_support::NullHost host;
    test_support::ProgramDir dir({"BTree.BLZ"});
    const std::set<std::uint32_t> codes = test_support::source_bank_codes();
    ASSERT_GT(codes.size(), 1000u);
    open_bank_code_index();

    // The file's shape: node 0 the root, every leaf at the same depth, every code once.
    std::string file = dir.read("BTree.BLZ");
    ASSERT_EQ(file.size() % BTREE_NODE_SIZE, 0u);
    std::vector<BTreeNode> nodes(file.size() / BTREE_NODE_SIZE);
    std::memcpy(nodes.data(), file.data(), file.size());
    std::size_t keys = 0;
    std::set<int> leaf_depths;
    std::vector<std::pair<unsigned, int>> todo{{0u, 1}};
    while (!todo.empty()) {
        auto [node, depth] = todo.back();
        todo.pop_back();
        ASSERT_LT(node, nodes.size());
        const BTreeNode& read = nodes[node];
        unsigned n = read.count;
        ASSERT_GE(n, 1u);
        ASSERT_LE(n, unsigned(BTREE_MAX_KEYS));
        keys += n;
        if (read.entries[0].child == NIL) {
            leaf_depths.insert(depth);
            continue;
        }
        for (unsigned i = 0; i <= n; ++i) todo.push_back({read.entries[i].child, depth + 1});
    }
    EXPECT_EQ(keys, codes.size());
    ASSERT_EQ(leaf_depths.size(), 1u) << "balanced";
    const std::uint32_t height = std::uint32_t(*leaf_depths.begin());
    EXPECT_LE(height, 3u) << "a few reads per lookup";

    std::uint32_t max_reads = 0;
    for (std::uint32_t code : codes) {
        std::uint32_t before = bank_code_node_reads;
        ASSERT_EQ(find_bank_code(code, BTREE_ROOT), 1) << code;
        max_reads = std::max(max_reads, bank_code_node_reads - before);
        for (std::uint32_t next : {code - 1, code + 1}) {
            if (!codes.count(next)) {
                ASSERT_EQ(find_bank_code(next, BTREE_ROOT), 0) << next;
            }
        }
    }
    EXPECT_EQ(max_reads, height);
    EXPECT_EQ(find_bank_code(0, BTREE_ROOT), 0);
    EXPECT_EQ(find_bank_code(99999999, BTREE_ROOT), codes.count(99999999) ? 1 : 0);
    std::printf("BTree.BLZ: %zu codes, %zu nodes, height %u\n", codes.size(),
                file.size() / BTREE_NODE_SIZE, height);
    close_bank_code_index();
}

// The form's bank-code step: a listed code is accepted silently, an unlisted one asks; the answer
// is remembered in the payment until the code changes.
TEST(CheckBankCode, UnknownCodesAskAndTheAnswerIsRemembered) {
    test_support::ProgramDir dir({"BTree.BLZ"});
    payment_block.current_index = 4;
    reset_slot(4);
    // Read by value: the field of the packed record is misaligned.
    auto accepted = [] { return std::int32_t{payment_block.slots[4].accepted_bank_code}; };
    headless::Session session;
    int boxes = 0;
    auto warning = [&] { boxes += test_support::screen_shows("Unbekannte Bankleitzahl!"); };
    session.check(warning).key("Enter");
    test_support::settle(session).check(warning).key("Esc");
    test_support::settle(session).check(warning).key("Esc");
    std::vector<int> results;
    std::vector<std::int32_t> remembered;
    std::uint32_t reads_for_accepted = 99;
    test_support::settle(session).run([&] {
        gfx::init_graph();
        open_bank_code_index();
        auto step = [&](std::uint32_t code) {
            results.push_back(check_bank_code(code));
            remembered.push_back(accepted());
        };
        step(10000000);  // listed: no question
        step(12345678);  // unlisted: accepted by Enter
        std::uint32_t before = bank_code_node_reads;
        step(12345678);  // accepted before: no lookup, no question
        reads_for_accepted = bank_code_node_reads - before;
        step(12345679);  // one digit changed: asked again, refused by Esc
        step(12345679);  // refused before: asked again
        close_bank_code_index();
        return 0;
    });
    EXPECT_EQ(boxes, 3);
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 1, 1}));
    EXPECT_EQ(remembered, (std::vector<std::int32_t>{10000000, 12345678, 12345678, -1, -1}));
    EXPECT_EQ(reads_for_accepted, 0u);
}

}  // namespace
