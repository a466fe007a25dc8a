// Builds the bank-code directory "BTree.BLZ" from the Bundesbank bank-code lists: the first eight
// characters of every line are a bank code; every distinct code becomes a key.
//
// The tree is as shallow as 84 keys a node allow and balanced: every leaf at the same depth,
// the keys spread evenly over the children. Node 0 is the root; nodes are numbered level by
// level, each written as one BTreeNode.
//
// usage: btree_blz_gen OUTPUT LIST...
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "assetgen/output_file.h"
#include "layouts/btree_node.h"

namespace {

struct Node {
    std::vector<std::uint32_t> keys;
    std::vector<int> children;  // empty for a leaf
};

// Keys a tree of the given height can hold at most.
std::uint64_t capacity(int height) {
    std::uint64_t c = 1;
    for (int i = 0; i < height; ++i) c *= BTREE_MAX_KEYS + 1;
    return c - 1;
}

int build(std::vector<Node>& nodes, const std::uint32_t* keys, std::size_t n, int height) {
    int index = int(nodes.size());
    nodes.emplace_back();
    if (height == 1) {
        nodes[index].keys.assign(keys, keys + n);
        return index;
    }
    // As few children as the subtrees below can take, the keys shared out evenly.
    std::uint64_t below = capacity(height - 1);
    std::size_t children = std::size_t((n + 1 + below) / (below + 1));
    std::size_t in_children = n - (children - 1);
    std::size_t base = in_children / children, extra = in_children % children;
    std::size_t at = 0;
    for (std::size_t c = 0; c < children; ++c) {
        std::size_t size = base + (c < extra ? 1 : 0);
        int child = build(nodes, keys + at, size, height - 1);
        nodes[index].children.push_back(child);
        at += size;
        if (c + 1 < children) nodes[index].keys.push_back(keys[at++]);
    }
    return index;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: btree_blz_gen OUTPUT LIST...\n";
        return 2;
    }
    std::set<std::uint32_t> codes;
    for (int a = 2; a < argc; ++a) {
        std::ifstream in(argv[a], std::ios::binary);
        if (!in) {
            std::cerr << "btree_blz_gen: cannot read " << argv[a] << "\n";
            return 1;
        }
        std::string line;
        while (std::getline(in, line)) {
            if (line.size() < 8) continue;
            std::uint32_t code = 0;
            bool digits = true;
            for (int i = 0; i < 8; ++i) {
                if (line[i] < '0' || line[i] > '9') digits = false;
                code = code * 10 + std::uint32_t(line[i] - '0');
            }
            if (digits) codes.insert(code);
        }
    }
    if (codes.empty()) {
        std::cerr << "btree_blz_gen: no bank codes found\n";
        return 1;
    }

    std::vector<std::uint32_t> keys(codes.begin(), codes.end());
    int height = 1;
    while (capacity(height) < keys.size()) ++height;
    std::vector<Node> tree;
    build(tree, keys.data(), keys.size(), height);

    // Number the nodes level by level: the root first.
    std::vector<int> order{0}, number(tree.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        for (int child : tree[std::size_t(order[i])].children) order.push_back(child);
    for (std::size_t i = 0; i < order.size(); ++i) number[std::size_t(order[i])] = int(i);
    if (order.size() >= BTREE_NIL) {
        std::cerr << "btree_blz_gen: too many nodes\n";
        return 1;
    }

    std::vector<BTreeNode> file(order.size(), BTreeNode{});  // unused bytes are zero
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Node& node = tree[std::size_t(order[i])];
        BTreeNode& out = file[i];
        std::size_t n = node.keys.size();
        out.count = std::uint16_t(n);
        for (std::size_t k = 0; k <= n; ++k) {
            out.entries[k].child = node.children.empty()
                                       ? BTREE_NIL
                                       : std::uint16_t(number[std::size_t(node.children[k])]);
            if (k < n) out.entries[k].key = node.keys[k];
        }
    }

    if (!assetgen::replace_file(argv[1], file.data(), file.size() * sizeof(BTreeNode))) {
        std::cerr << "btree_blz_gen: cannot write " << argv[1] << "\n";
        return 1;
    }
    std::cout << "BTree.BLZ: " << keys.size() << " bank codes, " << order.size() << " nodes, height "
              << height << "\n";
    return 0;
}
