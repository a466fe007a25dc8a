// Converts console-setup PSF fonts (PSF1 or PSF2, gzip-compressed, 8 x 16, with a Unicode table)
// into the embedded code page 437 interface font: a C++ source defining font::VGA_8X16.
//
//   vga_font_gen OUTPUT.cpp FONT.psf.gz [SUPPLEMENT.psf.gz ...]
//
// Each code page 437 byte is looked up by its Unicode code point, so the result does not depend on
// the order in which the console font stores its glyphs.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "assetgen/output_file.h"
#include "platform/cp437.h"

namespace {

constexpr int GLYPH_HEIGHT = 16;
using Glyph = std::array<std::uint8_t, GLYPH_HEIGHT>;

// The graphic symbols the VGA BIOS shows for the control codes 0x01..0x1F.
constexpr std::array<char32_t, 32> CONTROL_SYMBOLS = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

char32_t code_point(int code) {
    if (code < 0x20) return CONTROL_SYMBOLS[std::size_t(code)];
    if (code == 0x7F) return 0x2302;  // house
    return cp437::to_unicode(static_cast<unsigned char>(code));
}

bool gunzip(const std::string& path, std::vector<std::uint8_t>& out) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return false;
    std::uint8_t buf[16384];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
    bool ok = n == 0;
    gzclose(f);
    return ok;
}

// A glyph's Unicode entry lists the character it was drawn for first, then characters it merely
// stands in for (the Latin console fonts show the double box lines with the single-line glyphs).
struct GlyphRef {
    std::size_t glyph;
    bool exact;
};

struct PsfFont {
    std::vector<Glyph> glyphs;
    std::map<char32_t, GlyphRef> by_code_point;
};

void add_mapping(PsfFont& font, char32_t u, std::size_t glyph, bool exact) {
    auto [it, added] = font.by_code_point.emplace(u, GlyphRef{glyph, exact});
    if (!added && exact && !it->second.exact) it->second = GlyphRef{glyph, exact};
}

bool read_glyphs(PsfFont& font, const std::vector<std::uint8_t>& d, std::size_t offset,
                 std::size_t count, std::size_t charsize) {
    if (charsize != GLYPH_HEIGHT || offset + count * charsize > d.size()) return false;
    font.glyphs.resize(count);
    for (std::size_t g = 0; g < count; ++g)
        for (int r = 0; r < GLYPH_HEIGHT; ++r) font.glyphs[g][std::size_t(r)] = d[offset + g * charsize + std::size_t(r)];
    return true;
}

// PSF1: 16-bit little-endian code points per glyph, 0xFFFE starts a sequence, 0xFFFF ends the glyph.
bool parse_psf1(const std::vector<std::uint8_t>& d, PsfFont& font, std::string& error) {
    std::uint8_t mode = d[2], charsize = d[3];
    std::size_t count = (mode & 0x01) ? 512 : 256;
    if (!read_glyphs(font, d, 4, count, charsize)) {
        error = "PSF1 font is not 8 x 16 or is truncated";
        return false;
    }
    if (!(mode & 0x02)) {
        error = "PSF1 font has no Unicode table";
        return false;
    }
    std::size_t p = 4 + count * charsize;
    for (std::size_t g = 0; g < count; ++g) {
        bool in_sequence = false, first = true;
        for (;;) {
            if (p + 2 > d.size()) {
                error = "PSF1 Unicode table is truncated";
                return false;
            }
            std::uint16_t u = std::uint16_t(d[p] | (d[p + 1] << 8));
            p += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE) in_sequence = true;
            else if (!in_sequence) {
                add_mapping(font, u, g, first);
                first = false;
            }
        }
    }
    return true;
}

std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t p) {
    return std::uint32_t(d[p]) | std::uint32_t(d[p + 1]) << 8 | std::uint32_t(d[p + 2]) << 16 |
           std::uint32_t(d[p + 3]) << 24;
}

// PSF2: UTF-8 code points per glyph, 0xFE starts a sequence, 0xFF ends the glyph.
bool parse_psf2(const std::vector<std::uint8_t>& d, PsfFont& font, std::string& error) {
    if (d.size() < 32) {
        error = "PSF2 header is truncated";
        return false;
    }
    std::uint32_t header = le32(d, 8), flags = le32(d, 12), count = le32(d, 16), charsize = le32(d, 20),
                  height = le32(d, 24), width = le32(d, 28);
    if (width != 8 || height != GLYPH_HEIGHT || count > 65536 ||
        !read_glyphs(font, d, header, count, charsize)) {
        error = "PSF2 font is not 8 x 16 or is truncated";
        return false;
    }
    if (!(flags & 0x01)) {
        error = "PSF2 font has no Unicode table";
        return false;
    }
    std::size_t p = header + std::size_t(count) * charsize;
    std::string entry;
    for (std::size_t g = 0; g < count; ++g) {
        entry.clear();
        while (p < d.size() && d[p] != 0xFF) entry.push_back(char(d[p++]));
        if (p >= d.size()) {
            error = "PSF2 Unicode table is truncated";
            return false;
        }
        ++p;
        std::size_t seq = entry.find('\xFE');
        std::string_view singles(entry.data(), seq == std::string::npos ? entry.size() : seq);
        for (std::size_t i = 0; i < singles.size();) {
            bool first = i == 0;
            add_mapping(font, cp437::decode_utf8(singles, i), g, first);
        }
    }
    return true;
}

bool parse_psf(const std::vector<std::uint8_t>& d, PsfFont& font, std::string& error) {
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) return parse_psf1(d, font, error);
    if (d.size() >= 4 && d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86)
        return parse_psf2(d, font, error);
    error = "not a PSF font";
    return false;
}

// Geometric block elements, drawn directly where no font has them.
bool block_element(char32_t u, Glyph& g) {
    for (int r = 0; r < GLYPH_HEIGHT; ++r) {
        std::uint8_t v;
        switch (u) {
            case 0x2580: v = r < 8 ? 0xFF : 0x00; break;   // upper half
            case 0x2584: v = r >= 8 ? 0xFF : 0x00; break;  // lower half
            case 0x258C: v = 0xF0; break;                  // left half
            case 0x2590: v = 0x0F; break;                  // right half
            case 0x2588: v = 0xFF; break;                  // full block
            case 0x2591: v = r % 2 ? 0x22 : 0x88; break;   // light shade
            case 0x2592: v = r % 2 ? 0x55 : 0xAA; break;   // medium shade
            case 0x2593: v = r % 2 ? 0xDD : 0x77; break;   // dark shade
            default: return false;
        }
        g[std::size_t(r)] = v;
    }
    return true;
}

// Close stand-ins for symbols some console fonts lack.
char32_t alias(char32_t u) {
    switch (u) {
        case 0x25BA: return 0x25B6;  // black right-pointing pointer -> triangle
        case 0x25C4: return 0x25C0;  // black left-pointing pointer -> triangle
        default: return 0;
    }
}

// A glyph drawn for the character itself in any font beats a stand-in of an earlier font.
bool find_glyph(const std::vector<PsfFont>& fonts, char32_t u, Glyph& g) {
    for (char32_t candidate : {u, alias(u)}) {
        if (!candidate) continue;
        for (bool exact : {true, false}) {
            for (const PsfFont& f : fonts) {
                auto it = f.by_code_point.find(candidate);
                if (it != f.by_code_point.end() && (it->second.exact || !exact)) {
                    g = f.glyphs[it->second.glyph];
                    return true;
                }
            }
        }
    }
    return block_element(u, g);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vga_font_gen OUTPUT.cpp FONT.psf.gz [SUPPLEMENT.psf.gz ...]\n");
        return 2;
    }
    // The first font gives the look; later ones fill what it lacks or only approximates.
    std::vector<PsfFont> fonts;
    for (int i = 2; i < argc; ++i) {
        std::vector<std::uint8_t> data;
        PsfFont font;
        std::string error;
        if (!gunzip(argv[i], data)) error = "cannot read the file";
        else parse_psf(data, font, error);
        if (!error.empty()) {
            std::fprintf(stderr, "vga_font_gen: %s: %s\n", argv[i], error.c_str());
            if (i == 2) return 1;
            continue;
        }
        fonts.push_back(std::move(font));
    }

    std::array<Glyph, 256> table{};
    for (int code = 1; code < 256; ++code) {
        char32_t u = code_point(code);
        if (u == 0x00A0) continue;  // no-break space: blank like the space
        if (!find_glyph(fonts, u, table[std::size_t(code)]))
            std::fprintf(stderr, "vga_font_gen: warning: no glyph for code 0x%02X (U+%04X), left blank\n",
                         code, unsigned(u));
    }

    const char* output = argv[1];
    std::string out = "// Generated by vga_font_gen from " + std::string(argv[2]) + ". Do not edit.\n";
    out += "#include \"platform/font/vga_font.h\"\n\nnamespace font {\nconst std::uint8_t VGA_8X16[256][16] = {\n";
    char buf[16];
    for (int code = 0; code < 256; ++code) {
        out += "    {";
        for (int r = 0; r < GLYPH_HEIGHT; ++r) {
            std::snprintf(buf, sizeof buf, "0x%02X%s", table[std::size_t(code)][std::size_t(r)],
                          r + 1 < GLYPH_HEIGHT ? ", " : "");
            out += buf;
        }
        std::snprintf(buf, sizeof buf, "},  // %02X\n", code);
        out += buf;
    }
    out += "};\n}  // namespace font\n";

    if (!assetgen::replace_file(output, out)) {
        std::fprintf(stderr, "vga_font_gen: cannot write %s\n", output);
        return 1;
    }
    return 0;
}
