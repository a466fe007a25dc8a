// zep-dtaus: checks a DTAUS exchange file and lists what it holds, with the reader the program
// uses for its own diskettes and for the import. DM and euro files; texts in any of the
// character sets the reader knows come out as UTF-8. A file with a character outside the DTAUS
// set fails the check like a broken one: a bank refuses it.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dtaus_reader/dtaus_charset.h"
#include "dtaus_reader/dtaus_reader.h"
#include "platform/cp437.h"

namespace {

constexpr const char* USAGE =
    "Aufruf: zep-dtaus check DATEI   prüft eine DTAUS-Datei und nennt ihre Summen\n"
    "        zep-dtaus show DATEI    listet ihre Zahlungen\n"
    "Beendet sich mit 0, wenn die Datei dem DTAUS-Format entspricht, mit 1, wenn nicht\n"
    "(der erste Fehler wird genannt, auch ein Zeichen außerhalb des DTAUS-Zeichensatzes:\n"
    "A-Z 0-9 Ä Ö Ü ß Leerzeichen . , & - / + * $ %), mit 2 bei falschem Aufruf.\n";

// Writes one code point as one to four bytes: the lead byte holds the length mark and the top
// bits, each later byte six more bits under 0x80. For ß, U+00DF, the second branch gives 0xC3
// (0xDF >> 6 is 3) and 0x9F (the low six bits are 0x1F).
void put_utf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out.push_back(char(u));
    } else if (u < 0x800) {
        out.push_back(char(0xC0 | (u >> 6)));
        out.push_back(char(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
        out.push_back(char(0xE0 | (u >> 12)));
        out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(char(0x80 | (u & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (u >> 18)));
        out.push_back(char(0x80 | ((u >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(char(0x80 | (u & 0x3F)));
    }
}

// The reader's own texts are code page 437.
std::string from_cp437(const char* text) {
    std::string out;
    // The cast keeps bytes from 0x80 up, umlauts among them, from turning negative where char is
    // signed.
    for (const char* p = text; *p; ++p) put_utf8(out, cp437::to_unicode(static_cast<unsigned char>(*p)));
    return out;
}

// A text of the file, in the file's character set.
int file_charset = dtaus::CHARSET_CP437;
// Depends on file_charset, so main has to set that before read_file, whose visits already convert
// texts through here.
std::string from_file(const char* text) {
    char32_t code_points[dtaus::TEXT_SIZE * 4];
    const std::size_t n = dtaus::decode_text(text, file_charset, code_points, std::size(code_points));
    std::string out;
    for (std::size_t i = 0; i < n; ++i) put_utf8(out, code_points[i]);
    return out;
}

// The value is in pfennigs or cents: 123456 with euro set becomes "1234,56 EUR".
std::string amount(std::uint64_t value, bool euro) {
    char text[32];
    dtaus::amount_text(value, text, sizeof text);
    return std::string(text) + (euro ? " EUR" : " DM");
}

const char* kind_name(int kind) { return kind == dtaus::KIND_CREDITS ? "Gutschriften" : "Lastschriften"; }

void print_file_head(int number, const dtaus::LogicalFile& f) {
    std::printf("Logische Datei %d: %s (%s), %s\n", number, kind_name(f.kind), f.letters, f.euro ? "Euro" : "DM");
    // The bank code is held as a number, so %08llu puts back any zeros in front.
    std::printf("  Auftraggeber %s, BLZ %08llu, Konto %llu\n", from_file(f.originator_name).c_str(),
                static_cast<unsigned long long>(f.bank_code), static_cast<unsigned long long>(f.account));
    std::printf("  Dateidatum %s, Referenz %s%s%s\n", f.date, f.reference[0] ? from_file(f.reference).c_str() : "-",
                f.execution_date[0] ? ", Ausführung " : "", f.execution_date);
}

// Prints the sums the E record states and adds up nothing itself, so it suits only a logical file
// that was read whole.
void print_totals(const dtaus::LogicalFile& f) {
    std::printf("  %llu %s, Summe %s, Summe der Kontonummern %llu, der Bankleitzahlen %llu\n",
                static_cast<unsigned long long>(f.totals.count), f.totals.count == 1 ? "Zahlung" : "Zahlungen",
                amount(f.totals.amount_sum, f.euro).c_str(), static_cast<unsigned long long>(f.totals.account_sum),
                static_cast<unsigned long long>(f.totals.bank_code_sum));
}

// Serves the break and the first character outside the set alike, as both are held as a ReadError.
void print_error(const dtaus::ReadError& e) {
    char place[96], detail[160];
    dtaus::error_place(e, place, sizeof place);
    dtaus::error_detail(e, detail, sizeof detail);
    std::printf("Fehler: %s\n  %s\n", from_cp437(place).c_str(), from_cp437(detail).c_str());
}

// show: each logical file's payments as text, collected while the file is read.
using Listing = std::vector<std::string>;  // per logical file

// The values go straight to snprintf, so callers pass numbers and c_str(), not a std::string. A
// piece of more than 255 bytes is cut.
void line(std::string& out, const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    out += text;
}

// Runs inside read_file, before the verdict is known, so it collects text instead of printing.
// main later puts each entry between its file's head and totals.
void list_payment(const dtaus::Payment& p, void* context) {
    Listing& listing = *static_cast<Listing*>(context);
    // Logical files count from 1 and entries from 0. If the first payment comes in logical file 3,
    // the list grows to three entries and the first two stay empty.
    if (int(listing.size()) < p.logical_file) listing.resize(std::size_t(p.logical_file));
    std::string& out = listing[std::size_t(p.logical_file - 1)];
    line(out, "  Satz %ld: %s\n", p.record, from_file(p.name).c_str());
    line(out, "    BLZ %08llu, Konto %llu, %s, Textschlüssel %02d%03d\n",
         static_cast<unsigned long long>(p.bank_code), static_cast<unsigned long long>(p.account),
         amount(p.amount, p.euro).c_str(), p.text_key, p.text_key_extension);
    if (p.purpose[0]) line(out, "    %s\n", from_file(p.purpose).c_str());
    for (int i = 0; i < p.extension_count; ++i) {
        const dtaus::Extension& x = p.extensions[i];
        if (!x.text[0]) continue;
        // Indexed by the extension type. The reader visits only sound records and an unknown type
        // is a break, so the index stays within 1 to 3; purpose parts (2) get no label.
        static const char* const LABELS[] = {"", "Name: ", "", "Auftraggeber: "};
        line(out, "    %s%s\n", LABELS[x.type], from_file(x.text).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool help = argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0);
    // A lone -h or --help lands here too, because argc is then 2; it differs only in the stream
    // and the exit code.
    if (argc != 3 || (std::strcmp(argv[1], "check") != 0 && std::strcmp(argv[1], "show") != 0)) {
        std::fputs(USAGE, help ? stdout : stderr);
        return help ? 0 : 2;
    }
    const bool show = std::strcmp(argv[1], "show") == 0;
    const char* path = argv[2];
    // Binary mode keeps every byte as stored, so the offsets in the messages match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "zep-dtaus: %s kann nicht gelesen werden.\n", path);
        return 1;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    file_charset = dtaus::detect_charset(data.data(), data.size());

    dtaus::ReadResult result;
    Listing listing;
    // For check the visit is null and the listing stays empty; the verdict and the totals come out
    // the same way.
    const bool sound = dtaus::read_file(data.data(), data.size(), result, show ? list_payment : nullptr, &listing);
    const bool ready = dtaus::ready_for_a_bank(sound, result);
    std::printf("%s: %s (%zu Bytes, Zeichensatz %s)\n", path, ready ? "DTAUS-Datei in Ordnung" : "fehlerhaft",
                data.size(), dtaus::charset_name(result.charset));
    // The listing can be shorter than the number of files, when checking or when the last files
    // hold no payments; those get an empty text.
    auto lines_of = [&](int file) {
        return file < int(listing.size()) ? listing[std::size_t(file)].c_str() : "";
    };
    for (int i = 0; i < result.file_count; ++i) {
        print_file_head(i + 1, result.files[i]);
        std::fputs(lines_of(i), stdout);
        print_totals(result.files[i]);
    }
    // The payments read of a logical file that breaks before its end.
    if (!sound && result.broken_in_file) {
        // The files read whole fill the entries 0 to file_count - 1, so the broken one is at index
        // file_count. Its totals are empty and are left out.
        print_file_head(result.file_count + 1, result.broken_file);
        std::fputs(lines_of(result.file_count), stdout);
    }
    // The first character outside the set stands before any break.
    if (result.characters_outside_set > 0) {
        print_error(result.first_outside_set);
        char count[64];
        dtaus::outside_set_text(result, count, sizeof count);
        std::printf("  %s; eine Bank nimmt die Datei so nicht an.\n", from_cp437(count).c_str());
    }
    if (!sound) print_error(result.error);
    return ready ? 0 : 1;
}
