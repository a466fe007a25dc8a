// The console-font converter on small PSF1 and PSF2 fonts made here: glyphs found by their
// Unicode entries, the glyph drawn for a character preferred to one that only stands in for it,
// sequences ignored, gaps left blank with a warning, and unreadable input refused.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const std::string TOOL = ZEP_BINARY_DIR "/assetgen/vga_font_gen";

class VgaFontGen : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vga_font_gen_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write_gz(const std::string& name, const Bytes& data) {
        std::string path = (dir / name).string();
        gzFile f = gzopen(path.c_str(), "wb");
        gzwrite(f, data.data(), unsigned(data.size()));
        gzclose(f);
        return path;
    }
    // Runs the tool; returns its exit status, fills `table` (code -> 16 rows) and `warnings`.
    int run(const std::string& font) {
        std::string out = (dir / "font.cpp").string(), err = (dir / "stderr.txt").string();
        int status = std::system((TOOL + " " + out + " " + font + " 2>" + err).c_str());
        std::ifstream e(err);
        warnings.assign(std::istreambuf_iterator<char>(e), {});
        table.clear();
        std::ifstream f(out);
        for (std::string line; std::getline(f, line);) {
            auto brace = line.find('{'), mark = line.find("},  // ");
            if (brace == std::string::npos || mark == std::string::npos) continue;
            int code = std::stoi(line.substr(mark + 7), nullptr, 16);
            std::stringstream rows(line.substr(brace + 1, mark - brace - 1));
            for (std::string v; std::getline(rows, v, ',');) table[code].push_back(std::stoi(v, nullptr, 16));
        }
        return status;
    }
    std::vector<int> rows_of(int value) const { return std::vector<int>(16, value); }

    fs::path dir;
    std::map<int, std::vector<int>> table;
    std::string warnings;
};

void le32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
void glyph(Bytes& b, std::uint8_t row) { b.insert(b.end(), 16, row); }
void utf8(Bytes& b, const char* s) {
    for (; *s; ++s) b.push_back(std::uint8_t(*s));
}

TEST_F(VgaFontGen, Psf2GlyphsAreFoundByTheirUnicodeEntries) {
    Bytes f = {0x72, 0xB5, 0x4A, 0x86};
    for (std::uint32_t v : {0u, 32u, 1u, 4u, 16u, 16u, 8u}) le32(f, v);  // version .. width
    glyph(f, 0x11);
    glyph(f, 0x22);
    glyph(f, 0x33);
    glyph(f, 0x44);
    utf8(f, "A╔");  // drawn for A, only standing in for the double corner
    f.push_back(0xFF);
    utf8(f, "╔");   // the double corner's own glyph, later in the font
    f.push_back(0xFF);
    utf8(f, "ä");   // then a sequence a + combining diaeresis, which must not claim 'a'
    f.push_back(0xFE);
    utf8(f, "a\xCC\x88");
    f.push_back(0xFF);
    utf8(f, "·");
    f.push_back(0xFF);

    ASSERT_EQ(run(write_gz("font.psf.gz", f)), 0) << warnings;
    EXPECT_EQ(table['A'], rows_of(0x11));
    EXPECT_EQ(table[0xC9], rows_of(0x22));
    EXPECT_EQ(table[0x84], rows_of(0x33));
    EXPECT_EQ(table[0xFA], rows_of(0x44));
    EXPECT_EQ(table['a'], rows_of(0));
    EXPECT_NE(warnings.find("0x61"), std::string::npos) << "no warning for the missing 'a'";
    // Block elements are drawn where the font has none.
    EXPECT_EQ(table[0xDB], rows_of(0xFF));
    EXPECT_EQ(table[0xDD], rows_of(0xF0));
    EXPECT_EQ(table.size(), 256u);
}

TEST_F(VgaFontGen, Psf1AndBrokenFonts) {
    Bytes f = {0x36, 0x04, 0x02, 16};  // 256 glyphs with a Unicode table
    for (int g = 0; g < 256; ++g) glyph(f, g == 1 ? 0x55 : 0x00);
    for (int g = 0; g < 256; ++g) {
        if (g == 1) f.insert(f.end(), {0x41, 0x00});  // glyph 1 is U+0041
        f.insert(f.end(), {0xFF, 0xFF});
    }
    ASSERT_EQ(run(write_gz("psf1.psf.gz", f)), 0) << warnings;
    EXPECT_EQ(table['A'], rows_of(0x55));

    Bytes truncated(f.begin(), f.begin() + 2000);
    EXPECT_NE(run(write_gz("short.psf.gz", truncated)), 0);
    EXPECT_NE(run(write_gz("text.psf.gz", Bytes{'h', 'e', 'l', 'l', 'o'})), 0);
    EXPECT_NE(run((dir / "missing.psf.gz").string()), 0);
}

}  // namespace
