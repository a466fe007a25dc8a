/*
 * Turns the Bundesbank's fixed-width list into bank records and writes from them the code
 * directory as a B-tree and the bank information file. One table of fields drives both the check
 * of a line and the cutting out of its values, so a line is checked before anything is taken from
 * it. The records leave the reader ascending by code, and the circle messages, the tree and the
 * information file depend on that order. Successors are checked over the merged records, after all
 * lists are read and before the files are written. Failures come back as a return value with a
 * German message in the error string.
 */
#include "bank_lists/bank_list.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/text/text_lines.h"

namespace {

// A line of the list: 13 fields in 168 characters; the extended list adds the IBAN rule.
constexpr std::size_t LINE_LENGTH = 168;
constexpr std::size_t EXTENDED_LINE_LENGTH = 174;

// True for an empty text, which the BIC check relies on for a blank field. A zero byte is ruled
// out first because strchr would find it as the terminator of the allowed set.
bool all_of(std::string_view s, const char* allowed) {
    return std::all_of(s.begin(), s.end(), [&](char c) { return c && std::strchr(allowed, c); });
}

constexpr const char* DIGITS = "0123456789";
constexpr const char* UPPER_DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool digits(std::string_view s) { return all_of(s, DIGITS); }
// No listed code can start with 0, which leaves the number 0 free to mean "no successor" in the
// records.
bool code(std::string_view s) { return digits(s) && s[0] != '0'; }
bool successor(std::string_view s) { return digits(s) && (s[0] != '0' || s == "00000000"); }
bool not_blank(std::string_view s) { return s.find_first_not_of(' ') != std::string_view::npos; }
bool digits_or_blank(std::string_view s) { return digits(s) || !not_blank(s); }
bool feature(std::string_view s) { return s == "1" || s == "2"; }
bool change(std::string_view s) { return all_of(s, "ADUM"); }
bool deletion(std::string_view s) { return s == "0" || s == "1"; }
bool method(std::string_view s) { return all_of(s, UPPER_DIGITS); }
// 8 or 11 letters and digits, blank-filled; all blank when the list gives none.
bool bic(std::string_view s) {
    // "DEUTDEFF" and three blanks gives n = 8 with only blanks after it, and passes. A blank
    // inside, as in "DEUT DEFF", gives n = 4 and is refused; a blank field gives n = 0 and passes.
    std::size_t n = s.find(' ');
    if (n == std::string_view::npos) n = s.size();
    return (n == 0 || n == 8 || n == 11) && all_of(s.substr(0, n), UPPER_DIGITS) &&
           !not_blank(s.substr(n));
}

// start counts bytes from 0; this works as character positions because ISO 8859-1 has one byte for
// each character.
struct Field {
    std::size_t start, width;
    const char* name;
    bool (*valid)(std::string_view);
};

// The rows follow each other without a gap, each starting where the one before ends, and must stay
// ascending: the line check stops at the first row that starts beyond the line. The last row
// starts at 168, so it applies to extended lines only.
const Field FIELDS[] = {
    {0, 8, "Bankleitzahl", code},
    {8, 1, "Merkmal", feature},
    {9, 58, "Bezeichnung", not_blank},
    {67, 5, "Postleitzahl", digits},
    {72, 35, "Ort", not_blank},
    {107, 27, "Kurzbezeichnung", not_blank},
    {134, 5, "PAN", digits_or_blank},
    {139, 11, "BIC", bic},
    {150, 2, "Prüfzifferberechnungsmethode", method},
    {152, 6, "Datensatz-Nummer", digits},
    {158, 1, "Änderungskennzeichen", change},
    {159, 1, "Bankleitzahllöschung", deletion},
    {160, 8, "Nachfolge-Bankleitzahl", successor},
    {168, 6, "IBAN-Regel", digits},
};
// Row numbers in FIELDS: a row inserted or moved there shifts these too.
constexpr std::size_t FIELD_BANK_CODE = 0, FIELD_FEATURE = 1, FIELD_PLACE = 4,
                      FIELD_SHORT_NAME = 5, FIELD_BIC = 7, FIELD_METHOD = 8, FIELD_DELETION = 11,
                      FIELD_SUCCESSOR = 12;

std::string_view field(std::string_view line, std::size_t f) {
    return line.substr(FIELDS[f].start, FIELDS[f].width);
}

// Expects digits already checked. The longest field read this way has eight, so the largest value,
// 99999999, fits into 32 bits.
std::uint32_t number(std::string_view digits_text) {
    std::uint32_t n = 0;
    for (char c : digits_text) n = n * 10 + std::uint32_t(c - '0');
    return n;
}

// ISO 8859-1 bytes for a message on the terminal (UTF-8).
std::string latin1_to_utf8(std::string_view s) {
    // An ISO 8859-1 byte is its own Unicode code point. Without the cast to unsigned char, a byte
    // such as 0xFC (ü) could turn negative where char is signed and become a wrong code point.
    std::string out;
    for (char c : s) cp437::append_utf8(out, char32_t(static_cast<unsigned char>(c)));
    return out;
}

// An ISO 8859-1 field as code page 437 text without the blanks around it, zero-filled; a
// character the code page lacks becomes "?".
template <std::size_t N>
void set_text(char (&out)[N], std::string_view latin1) {
    std::size_t first = latin1.find_first_not_of(' '), last = latin1.find_last_not_of(' ');
    // The zeros after the text are part of the record's bytes in the file. A text of N or more
    // characters is cut to N and then has no terminator, so readers must limit themselves to the
    // field's size.
    std::memset(out, 0, N);
    if (first == std::string_view::npos) return;
    latin1 = latin1.substr(first, last - first + 1);
    for (std::size_t i = 0; i < latin1.size() && i < N; ++i) {
        int c = cp437::from_unicode(char32_t(static_cast<unsigned char>(latin1[i])));
        out[i] = c < 0 ? '?' : char(c);
    }
}

// Only for a line that line_fault has passed: the fields are cut out and converted here without
// another check.
BankInfoRecord record_of(std::string_view line) {
    BankInfoRecord r{};
    r.code = number(field(line, FIELD_BANK_CODE));
    set_text(r.short_name, field(line, FIELD_SHORT_NAME));
    set_text(r.place, field(line, FIELD_PLACE));
    set_text(r.bic, field(line, FIELD_BIC));
    std::memcpy(r.method, field(line, FIELD_METHOD).data(), 2);
    r.deletion = field(line, FIELD_DELETION)[0];
    r.successor = number(field(line, FIELD_SUCCESSOR));
    return r;
}

// The message for the first field of the line that is not in the list's format; "" when the
// line is sound.
std::string line_fault(std::string_view line) {
    if (line.size() != LINE_LENGTH && line.size() != EXTENDED_LINE_LENGTH)
        return std::to_string(line.size()) + " Zeichen statt 168 (oder 174)";
    for (const Field& f : FIELDS) {
        // A line of 168 characters ends here before the IBAN rule, whose field would start just
        // past its end.
        if (f.start >= line.size()) break;
        std::string_view value = line.substr(f.start, f.width);
        if (!f.valid(value))
            return std::string("Feld ") + f.name + " \"" + latin1_to_utf8(value) + "\" ungültig";
    }
    return "";
}

// Keys a tree of the given height can hold at most.
std::uint64_t capacity(int height) {
    // With m keys a node has m + 1 children, so a full tree holds (m + 1)^height - 1 keys. For 4
    // keys and height 2 that is 24: 4 in the root and 4 in each of 5 leaves.
    std::uint64_t c = 1;
    for (int i = 0; i < height; ++i) c *= BTREE_MAX_KEYS + 1;
    return c - 1;
}

// Builds the subtree of the keys as nodes[index] with its children's indexes (in nodes) beside;
// entries[].child is filled in later, when the nodes are numbered.
int build_tree(std::vector<BTreeNode>& nodes, std::vector<std::vector<int>>& children,
               const std::uint32_t* keys, std::size_t n, int height) {
    const int index = int(nodes.size());
    nodes.push_back(BTreeNode{});
    children.emplace_back();
    // The node is looked up by index each time, since the recursion appends to nodes and may move
    // them; a reference held across it would dangle.
    auto add_key = [&](std::uint32_t key) {
        BTreeNode& node = nodes[std::size_t(index)];
        node.entries[node.count++].key = key;
    };
    if (height == 1) {
        for (std::size_t i = 0; i < n; ++i) add_key(keys[i]);
        return index;
    }
    // As few children as the subtrees below can take, the keys shared out evenly.
    const std::uint64_t below = capacity(height - 1);
    // The smallest count for which count full subtrees and the count - 1 keys between them hold n
    // keys, that is (n + 1) / (below + 1) rounded up. With 4 keys a node, 10 keys and height 2:
    // below is 4, so count is 15 / 5 = 3, two keys stay in this node, and the other 8 are shared
    // out as 3, 3 and 2.
    const std::size_t count = std::size_t((n + 1 + below) / (below + 1));
    const std::size_t in_children = n - (count - 1);
    const std::size_t base = in_children / count, extra = in_children % count;
    std::size_t at = 0;
    for (std::size_t c = 0; c < count; ++c) {
        std::size_t size = base + (c < extra ? 1 : 0);
        int child = build_tree(nodes, children, keys + at, size, height - 1);
        children[std::size_t(index)].push_back(child);
        at += size;
        // The key between two neighbouring children stays in this node and separates them; the
        // last child has none after it.
        if (c + 1 < count) add_key(keys[at++]);
    }
    return index;
}

}  // namespace

// Everything is collected in local maps first, and banks and places are touched only after the
// last check, so a refused list leaves both as they were.
bool read_bank_list(const std::string& path, std::vector<BankInfoRecord>& banks,
                    std::string& error, BankListPlaces* places) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": kann nicht gelesen werden";
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::map<std::uint32_t, BankInfoRecord> own;        // from the lines with feature 1
    std::map<std::uint32_t, int> own_lines;             // code -> its line with feature 1
    std::map<std::uint32_t, int> branches;              // code -> first line with feature 2
    int number_of_line = 0;
    auto place = [&](int line) { return path + ", Zeile " + std::to_string(line); };
    std::size_t at = 0;
    for (std::string_view line; text_lines::next(text, at, line);) {
        ++number_of_line;
        // Empty lines are passed over but counted, so the numbers in messages match the file.
        if (line.empty()) continue;
        std::string fault = line_fault(line);
        const std::string where = place(number_of_line) + ": ";
        if (!fault.empty()) {
            error = where + fault;
            return false;
        }
        const std::uint32_t code = number(field(line, FIELD_BANK_CODE));
        if (field(line, FIELD_FEATURE) == "2") {
            // Of a branch line only its code is kept. Whether that code has its own line can be
            // told only after the loop, as that line may come later.
            branches.emplace(code, number_of_line);
        } else if (!own.emplace(code, record_of(line)).second) {
            error = where + "zweite Zeile mit Merkmal 1 für die Bankleitzahl " +
                    std::to_string(code);
            return false;
        } else {
            own_lines[code] = number_of_line;
        }
    }
    if (own.empty() && branches.empty()) {
        error = path + ": enthält keine Bankleitzahlen";
        return false;
    }
    for (const auto& [code, line] : branches)
        if (!own.count(code)) {
            error = place(line) + ": die Bankleitzahl " + std::to_string(code) + " hat keine Zeile mit Merkmal 1";
            return false;
        }
    // emplace leaves a code that is already there alone, so older records only fill in what this
    // list lacks.
    for (const BankInfoRecord& r : banks) own.emplace(r.code, r);  // the new list wins
    banks.clear();
    for (const auto& entry : own) banks.push_back(entry.second);
    // Overwrites the place from an earlier list, so that it names the file the surviving record
    // came from.
    if (places)
        for (const auto& [code, line] : own_lines) (*places)[code] = place(line);
    return true;
}

bool check_successors(const std::vector<BankInfoRecord>& banks, const BankListPlaces& places,
                      std::string& error) {
    std::map<std::uint32_t, std::uint32_t> successor_of;
    for (const BankInfoRecord& r : banks) successor_of[r.code] = r.successor;
    // A code without a recorded place gets the message without file and line.
    auto refuse = [&](std::uint32_t code, const std::string& why) {
        const auto p = places.find(code);
        error = (p != places.end() ? p->second + ": " : std::string()) + why;
        return false;
    };
    for (const BankInfoRecord& r : banks) {
        if (r.successor == 0) continue;
        const std::string named = "Nachfolge-Bankleitzahl " + std::to_string(r.successor);
        if (r.successor == r.code) return refuse(r.code, named + " ist die Bankleitzahl selbst");
        // Once this loop has passed, every successor other than 0 is a listed code, so the lookups
        // in the chain walk below find an entry and add none.
        if (!successor_of.count(r.successor))
            return refuse(r.code, named + " der Bankleitzahl " + std::to_string(r.code) + " ist nicht verzeichnet");
    }
    // A chain that comes back to its first code is a circle; one that runs into a circle further
    // on is refused at a code of that circle, the first in the list.
    for (const BankInfoRecord& r : banks) {
        std::string chain = std::to_string(r.code);
        std::set<std::uint32_t> seen{r.code};
        // With 1 → 2 → 3 → 2, the walk from 1 meets 2 again and stops through seen, without which
        // it would never end; the walk from 2 then comes back to 2 and is refused as "2 → 3 → 2".
        for (std::uint32_t next = r.successor; next != 0; next = successor_of[next]) {
            chain += " → " + std::to_string(next);
            if (next == r.code) return refuse(r.code, "Nachfolge-Bankleitzahlen im Kreis: " + chain);
            if (!seen.insert(next).second) break;
        }
    }
    return true;
}

long bank_info_codes(const std::string& bytes) {
    BankInfoHead head;
    if (bytes.size() < sizeof head) return -1;
    std::memcpy(&head, bytes.data(), sizeof head);
    // The size must match the count exactly, so a file cut short or with bytes added counts as not
    // whole.
    if (!has_version(head.header, BANK_INFO_VERSION) || head.record_size != sizeof(BankInfoRecord) ||
        bytes.size() != sizeof head + std::size_t(head.count) * sizeof(BankInfoRecord))
        return -1;
    return long(head.count);
}

std::vector<BTreeNode> bank_code_tree(const std::vector<std::uint32_t>& codes) {
    if (codes.empty()) return {};
    // The least height that holds all codes. It also gives a root above the leaves at least two
    // children.
    int height = 1;
    while (capacity(height) < codes.size()) ++height;
    std::vector<BTreeNode> built;
    std::vector<std::vector<int>> children;
    build_tree(built, children, codes.data(), codes.size(), height);

    // Number the nodes level by level: the root first.
    std::vector<int> order{0}, numbers(built.size());
    // order grows while it is walked, which makes the walk breadth first. If node 0 has children 1
    // and 4, and 1 has leaves 2 and 3, order begins 0, 1, 4, 2, 3, and node 4 gets number 2.
    for (std::size_t i = 0; i < order.size(); ++i)
        for (int child : children[std::size_t(order[i])]) order.push_back(child);
    // BTREE_NIL stands for "no child", so node numbers must stay below it.
    if (order.size() >= BTREE_NIL) return {};
    for (std::size_t i = 0; i < order.size(); ++i) numbers[std::size_t(order[i])] = int(i);

    std::vector<BTreeNode> file(order.size(), BTreeNode{});  // unused bytes are zero
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t from = std::size_t(order[i]);
        const std::vector<int>& below = children[from];
        BTreeNode& out = file[i];
        out = built[from];
        // A node has one child more than keys, so the entry after its last key carries only a
        // child. In a leaf all of these are BTREE_NIL.
        for (std::size_t k = 0; k <= out.count; ++k)
            out.entries[k].child =
                below.empty() ? BTREE_NIL : std::uint16_t(numbers[std::size_t(below[k])]);
    }
    return file;
}

std::string bank_info_file(const std::vector<BankInfoRecord>& banks) {
    BankInfoHead head{file_header(BANK_INFO_VERSION), sizeof(BankInfoRecord),
                      std::uint32_t(banks.size())};
    std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
    bytes.append(reinterpret_cast<const char*>(banks.data()), banks.size() * sizeof(BankInfoRecord));
    return bytes;
}

int write_bank_files(const std::vector<BankInfoRecord>& banks, std::string& error) {
    std::vector<std::uint32_t> codes;
    for (const BankInfoRecord& r : banks) codes.push_back(r.code);
    const std::vector<BTreeNode> tree = bank_code_tree(codes);
    // Both limits are tested before any file is created, so this failure cannot touch the old
    // ones.
    if (tree.empty() || banks.size() > std::size_t(BANK_INFO_CAPACITY)) {
        error = "zu viele Bankleitzahlen (" + std::to_string(banks.size()) + ")";
        return 0;
    }
    const std::string info = bank_info_file(banks);

    // Both are on the disk before either is renamed over its old file.
    dos::FileWriter tree_file, info_file;
    // The chain stops at the first failure. The rename of the tree comes last, after both files
    // are finished, so a failure up to there returns 0 with neither file replaced.
    if (!tree_file.create("BTree.BLZ") || !tree_file.write(tree.data(), tree.size() * sizeof(BTreeNode)) ||
        !info_file.create(BANK_INFO_FILE) || !info_file.write(info.data(), info.size()) ||
        !tree_file.finish() || !info_file.finish() || !tree_file.commit()) {
        error = "die Dateien können nicht geschrieben werden";
        return 0;
    }
    // The new tree is already in place here and is not taken back; -1 lets the caller say that
    // only one of the two files was renewed.
    if (!info_file.commit()) {
        error = std::string(BANK_INFO_FILE) + " kann nicht geschrieben werden";
        return -1;
    }
    return 1;
}
