// Printouts in the running program as they reach a print command, the spool and PDF files: one
// job per printout, the printer error for every way the printer can fail, and PDF pages that
// hold what the spool holds.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "block/payment_block.h"
#include "platform/bios/printer.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/platform_test_seam.h"
#include "tests/app/flow.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"
#include "tests/support/shell_command.h"

namespace {

using flow::SETTLE;
using headless::Session;
using test_support::screen_shows;

class Printouts : public ::testing::Test {
protected:
    Printouts() {
        ::unsetenv("ZEP_DRIVE_A");
        ::unsetenv("ZEP_DRIVE_B");
        ::unsetenv("ZEP_PRINTER");
        bios::printer_reset();
        std::filesystem::create_directory(dir.file("A"));
    }
    ~Printouts() override {
        ::unsetenv("ZEP_PRINTER");
        dos::inject_write_failure_after(-1);
        bios::printer_reset();
    }

    void use_settings(const Settings& s) const { dir.write("ZEP.ini", flow::settings_file(s)); }

    // A print command that counts its runs in "calls" and keeps each job in "job-N".
    void use_fake_lp() const {
        dir.write("lp", "#!/bin/sh\n"
                        "n=$(( $(cat '" + dir.file("calls") + "' 2>/dev/null || echo 0) + 1 ))\n"
                        "echo $n > '" + dir.file("calls") + "'\n"
                        "cat > '" + dir.file("job-") + "'$n\n");
        ::chmod(dir.file("lp").c_str(), 0755);
        ::setenv("ZEP_PRINTER", ("|" + dir.file("lp")).c_str(), 1);
    }
    int calls() const { return std::atoi(dir.read("calls").c_str()); }

    // credits and debits on the form, the originator complete.
    static void fill_block(int credits, int debits) {
        int i = 0;
        for (; i < credits; ++i) flow::fill_slot(i, "Anna Müller"_cp, KIND_CREDIT);
        for (; i < credits + debits; ++i) flow::fill_slot(i, "Bert Weiß"_cp, KIND_DEBIT);
        flow::show_block(i - 1, 0);
        flow::set_originator();
    }
    // The list (Alt+R), then the transfer (Alt+I) with its diskette prompt confirmed.
    static Session& print_list_and_transfer(Session& s) {
        return s.key("Alt+R").key(SETTLE).key("Alt+I").key(SETTLE).key("Enter").key(SETTLE);
    }

    test_support::ProgramDir dir;
};

std::size_t form_feeds(const std::string& job) { return std::size_t(std::count(job.begin(), job.end(), '\f')); }

// The pages of a list arrive in one job, and so do all slips of a transfer (credit slip and
// duplicate, debit slip and duplicate), each with its form feeds.
TEST_F(Printouts, OneJobPerListAndOnePerTransfer) {
    Settings with_duplicate;
    with_duplicate.duplicate = 1;
    use_settings(with_duplicate);
    use_fake_lp();
    Session s;
    s.check([] { fill_block(12, 1); });
    print_list_and_transfer(s);
    EXPECT_EQ(flow::run_all(s), 0);
    ASSERT_EQ(calls(), 3) << "the credit list, the debit list, the slips";
    EXPECT_EQ(form_feeds(dir.read("job-1")), 2u) << "two pages of credits";
    EXPECT_NE(dir.read("job-1").find("Gutschriften"), std::string::npos);
    EXPECT_NE(dir.read("job-1").find("Anna Müller"), std::string::npos) << "converted to UTF-8";
    EXPECT_EQ(form_feeds(dir.read("job-2")), 1u);
    EXPECT_NE(dir.read("job-2").find("Lastschriften"), std::string::npos);
    const std::string slips = dir.read("job-3");
    EXPECT_EQ(form_feeds(slips), 4u);
    EXPECT_LT(slips.find("für Gutschriften"), slips.find("für Lastschriften"));
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
}

// However the printer fails, the user sees the printer error; after "Abbruch" no job and no
// complete printout is left, the diskette file stays complete and the block as it was.
TEST_F(Printouts, PrinterErrorThenAbbruchLeavesTheBlockAsItWas) {
    using Dir = const test_support::ProgramDir&;
    struct Case {
        const char* name;
        void (*before_lists)(Dir);
        void (*before_transfer)(Dir);
    } cases[] = {
        {"a print command that fails", [](Dir) { ::setenv("ZEP_PRINTER", "|cat > /dev/null; exit 1", 1); },
         [](Dir) {}},
        {"a spool that cannot be written",
         [](Dir d) { ::setenv("ZEP_PRINTER", d.file("gone/LPT1.PRN").c_str(), 1); }, [](Dir) {}},
        // A missing PDF directory is made; one under a file cannot be.
        {"a PDF directory that cannot be made",
         [](Dir d) {
             d.write("Datei", "");
             ::setenv("ZEP_PRINTER", d.file("Datei/pdf/").c_str(), 1);
         },
         [](Dir) {}},
        {"a PDF library that cannot be loaded",
         [](Dir d) {
             std::filesystem::create_directory(d.file("pdf"));
             ::setenv("ZEP_PRINTER", d.file("pdf").c_str(), 1);
             pdf::use_cairo_library("libzep-no-such-cairo.so.2");
         },
         [](Dir) {}},
        // Room for 300 bytes of each printout, and for the diskette file before the slips.
        {"a disk that fills", [](Dir) { dos::inject_write_failure_after(300); },
         [](Dir) { dos::inject_write_failure_after(2 * 256 + 2 * 384 + 300); }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir.file("LPT1.PRN"));
        std::filesystem::remove(dir.file("A/dtaus1.txt"));
        PaymentBlock before{};
        int errors = 0;
        auto abbruch = [&] { errors += screen_shows("  Drucker nicht ON-LINE!   "); };
        Session s;
        s.check([&] {
            fill_block(1, 1);
            before = payment_block;
            c.before_lists(dir);
        });
        s.key("Alt+R").key(SETTLE).check(abbruch).key("Esc");  // the credit list
        s.key(SETTLE).check(abbruch).key("Esc");                // the debit list
        s.key(SETTLE).key("Alt+I").key(SETTLE).check([&] { c.before_transfer(dir); }).key("Enter");
        s.key(SETTLE).check(abbruch).key("Esc");  // the slips
        s.key(SETTLE).check([&] {
            EXPECT_FALSE(screen_shows("Drucker nicht ON-LINE!")) << c.name;
            EXPECT_EQ(std::memcmp(before.slots, payment_block.slots, sizeof before.slots), 0) << c.name;
            EXPECT_EQ(before.last_index, payment_block.last_index) << c.name;
            EXPECT_EQ(before.total, payment_block.total) << c.name;
            dos::inject_write_failure_after(-1);
            pdf::use_cairo_library(nullptr);
        });
        EXPECT_EQ(flow::run_all(s), 0) << c.name;
        ::unsetenv("ZEP_PRINTER");
        EXPECT_EQ(errors, 3) << c.name;
        EXPECT_EQ(dir.read("A/dtaus1.txt").size(), 2u * 256 + 2u * 384) << c.name;
        const std::string printed = dir.read("LPT1.PRN");
        EXPECT_EQ(printed.find("Gesamtbetrag"), std::string::npos) << c.name << ": no list went out";
        EXPECT_EQ(printed.find("Unterschrift"), std::string::npos) << c.name << ": no slip went out";
        EXPECT_FALSE(dir.exists("gone")) << c.name;
        EXPECT_TRUE(!dir.exists("pdf") || std::filesystem::is_empty(dir.file("pdf"))) << c.name;
    }
}

// A printed word and where it stands: line and column, counted from the page's first line and
// leftmost column that hold a word.
struct Word {
    long row, col;
    std::string text;
    bool operator<(const Word& o) const { return std::tie(row, col, text) < std::tie(o.row, o.col, o.text); }
    bool operator==(const Word& o) const { return row == o.row && col == o.col && text == o.text; }
};
using Page = std::vector<Word>;

void PrintTo(const Word& w, std::ostream* os) { *os << w.row << ":" << w.col << " " << w.text; }

Page relative(Page page) {
    long row = 1L << 30, col = 1L << 30;
    for (const Word& w : page) row = std::min(row, w.row), col = std::min(col, w.col);
    for (Word& w : page) w.row -= row, w.col -= col;
    std::sort(page.begin(), page.end());
    return page;
}

// The spool's pages as a printer prints them: a line feed goes one line down, a carriage return
// back to the first column, a form feed to the next page.
std::vector<Page> spool_pages(const std::string& spool) {
    std::vector<std::vector<std::string>> sheets(1);
    long row = 0, col = 0;
    for (char c : spool) {
        if (c == '\n') {
            ++row;
        } else if (c == '\r') {
            col = 0;
        } else if (c == '\f') {
            sheets.emplace_back();
            row = 0;
        } else {
            auto& lines = sheets.back();
            if (long(lines.size()) <= row) lines.resize(std::size_t(row) + 1);
            std::string& line = lines[std::size_t(row)];
            if (long(line.size()) <= col) line.resize(std::size_t(col) + 1, ' ');
            line[std::size_t(col++)] = c;
        }
    }
    std::vector<Page> pages;
    for (const auto& lines : sheets) {
        Page page;
        for (std::size_t r = 0; r < lines.size(); ++r) {
            const std::string& line = lines[r];
            for (std::size_t at = line.find_first_not_of(' '); at != std::string::npos;) {
                std::size_t end = std::min(line.find(' ', at), line.size());
                page.push_back({long(r), long(at), cp437::to_utf8(line.substr(at, end - at))});
                at = line.find_first_not_of(' ', end);
            }
        }
        if (!page.empty() || &lines != &sheets.back()) pages.push_back(relative(page));
    }
    return pages;
}

double attribute(const std::string& tag, const char* name) {
    const std::size_t at = tag.find(std::string(name) + "=\"");
    return at == std::string::npos ? -1.0 : std::atof(tag.c_str() + at + std::strlen(name) + 2);
}

// The PDF's words as pdftotext reads them back, placed on a grid of characters_per_inch columns
// and six lines per inch.
std::vector<Page> pdf_pages(const std::string& path, int characters_per_inch) {
    int status = -1;
    const std::string html = test_support::run_command("pdftotext -bbox '" + path + "' -", status);
    EXPECT_EQ(status, 0) << path;
    std::vector<Page> pages;
    std::vector<std::pair<double, double>> places;  // each word's left edge and middle height
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string::npos) {
        const std::size_t close = html.find('>', at);
        const std::string tag = html.substr(at, close - at);
        at = close;
        if (tag.rfind("<page", 0) == 0) {
            pages.emplace_back();
        } else if (tag.rfind("<word", 0) == 0) {
            std::string text = html.substr(close + 1, html.find('<', close) - close - 1);
            for (auto [entity, c] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}})
                for (std::size_t e; (e = text.find(entity)) != std::string::npos;)
                    text.replace(e, std::strlen(entity), c);
            const double x = attribute(tag, "xMin");
            const double y = (attribute(tag, "yMin") + attribute(tag, "yMax")) / 2;
            pages.back().push_back({std::lround(y / 12.0), std::lround(x * characters_per_inch / 72.0), text});
        }
    }
    for (Page& page : pages) page = relative(page);
    return pages;
}

// ZEP_PRINTER naming a directory: each printout its own PDF, named after it, whose pages read
// as the spool's pages of the same printout (at 12 characters per inch here), the credit list's
// followed by its GiroCodes.
TEST_F(Printouts, PdfPerPrintoutReadsLikeTheSpool) {
    Settings twelve_cpi;
    twelve_cpi.pitch = 1;
    twelve_cpi.duplicate = 1;
    use_settings(twelve_cpi);
    auto run = [&] {
        Session s;
        s.check([] { fill_block(12, 0); });
        print_list_and_transfer(s);
        EXPECT_EQ(flow::run_all(s), 0);
    };
    run();
    const std::vector<Page> spool = spool_pages(dir.read("LPT1.PRN"));
    ASSERT_EQ(spool.size(), 4u) << "two pages of the list, the slip and its duplicate";

    std::filesystem::create_directory(dir.file("pdf"));
    ::setenv("ZEP_PRINTER", dir.file("pdf").c_str(), 1);
    run();
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("pdf")))
        files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 2u);
    const char* stamp = "-YYYY-MM-DD-HHMMSS.pdf";
    EXPECT_EQ(files[0].rfind("Begleitzettel-", 0), 0u);
    EXPECT_EQ(files[0].size(), std::strlen("Begleitzettel") + std::strlen(stamp));
    EXPECT_EQ(files[1].rfind("Zahlungsliste-", 0), 0u);
    EXPECT_EQ(files[1].size(), std::strlen("Zahlungsliste") + std::strlen(stamp));

    // The credit list's PDF goes on with two pages of GiroCodes (tests/sepa/girocode.test.cpp).
    std::vector<Page> list = pdf_pages(dir.file("pdf/" + files[1]), 12);
    ASSERT_EQ(list.size(), 4u);
    list.resize(2);
    EXPECT_EQ(list, (std::vector<Page>{spool[0], spool[1]}));
    EXPECT_EQ(pdf_pages(dir.file("pdf/" + files[0]), 12), (std::vector<Page>{spool[2], spool[3]}));
}

}  // namespace
