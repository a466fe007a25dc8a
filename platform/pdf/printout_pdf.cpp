/*
 * Turns a stream of printer bytes into an A4 PDF held in a string, followed by pages of QR codes
 * when there are any. Library functions are reached through one shared table, so the matching
 * loader must succeed before anything is drawn. The bytes are first sorted into pages of character
 * cells, then drawn line by line with a font that is kept for later printouts. The code pages come
 * last because they change the font size. Any failure gives an empty string, not part of a PDF.
 */
#include "platform/pdf/printout_pdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>
#include <ft2build.h>
#include <qrencode.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/cp437.h"
#include "platform/loaded_library.h"
#include "platform/platform_test_seam.h"

namespace pdf {
namespace {

using platform::find_function;

constexpr const char* CAIRO_LIBRARY = "libcairo.so.2";
constexpr const char* FREETYPE_LIBRARY = "libfreetype.so.6";
constexpr const char* QRENCODE_LIBRARY = "libqrencode.so.4";

// cairo and FreeType are loaded at the first PDF printout, not linked: every start of the
// program would map them and the dozen libraries they bring. Their headers give the types.
struct Library {
    // The function pointers below may be called only once the loaded flag of their library is
    // true.
    const char* cairo_file = CAIRO_LIBRARY;
    bool loaded = false;
    decltype(&::FT_Init_FreeType) FT_Init_FreeType;
    decltype(&::FT_New_Face) FT_New_Face;
    decltype(&::FT_Get_Char_Index) FT_Get_Char_Index;
    decltype(&::cairo_ft_font_face_create_for_ft_face) cairo_ft_font_face_create_for_ft_face;
    decltype(&::cairo_font_face_status) cairo_font_face_status;
    decltype(&::cairo_font_face_destroy) cairo_font_face_destroy;
    decltype(&::cairo_pdf_surface_create_for_stream) cairo_pdf_surface_create_for_stream;
    decltype(&::cairo_pdf_surface_set_metadata) cairo_pdf_surface_set_metadata;
    decltype(&::cairo_surface_finish) cairo_surface_finish;
    decltype(&::cairo_surface_status) cairo_surface_status;
    decltype(&::cairo_surface_destroy) cairo_surface_destroy;
    decltype(&::cairo_create) cairo_create;
    decltype(&::cairo_set_font_face) cairo_set_font_face;
    decltype(&::cairo_set_font_size) cairo_set_font_size;
    decltype(&::cairo_set_source_rgb) cairo_set_source_rgb;
    decltype(&::cairo_show_text_glyphs) cairo_show_text_glyphs;
    decltype(&::cairo_show_page) cairo_show_page;
    decltype(&::cairo_status) cairo_status;
    decltype(&::cairo_destroy) cairo_destroy;
    decltype(&::cairo_move_to) cairo_move_to;
    decltype(&::cairo_show_text) cairo_show_text;
    decltype(&::cairo_image_surface_create) cairo_image_surface_create;
    decltype(&::cairo_image_surface_get_data) cairo_image_surface_get_data;
    decltype(&::cairo_image_surface_get_stride) cairo_image_surface_get_stride;
    decltype(&::cairo_surface_flush) cairo_surface_flush;
    decltype(&::cairo_surface_mark_dirty) cairo_surface_mark_dirty;
    decltype(&::cairo_save) cairo_save;
    decltype(&::cairo_restore) cairo_restore;
    decltype(&::cairo_translate) cairo_translate;
    decltype(&::cairo_scale) cairo_scale;
    decltype(&::cairo_set_source_surface) cairo_set_source_surface;
    decltype(&::cairo_get_source) cairo_get_source;
    decltype(&::cairo_pattern_set_filter) cairo_pattern_set_filter;
    decltype(&::cairo_paint) cairo_paint;
    // libqrencode, loaded like cairo, but only for a printout with codes.
    const char* qrencode_file = QRENCODE_LIBRARY;
    bool qrencode_loaded = false;
    decltype(&::QRcode_encodeData) QRcode_encodeData;
    decltype(&::QRcode_free) QRcode_free;
};
Library lib;

// False while a library or one of its functions is missing; tried again at each printout, so
// that installing the library mends a printer error's retry. Libraries are never unloaded.
bool load_library() {
    if (lib.loaded) return true;
    // RTLD_NOW resolves every symbol here, so an incomplete library fails at this point and not in
    // the middle of a page. RTLD_LOCAL keeps its names out of later symbol lookups.
    void* const freetype = ::dlopen(FREETYPE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    void* const cairo = ::dlopen(lib.cairo_file, RTLD_NOW | RTLD_LOCAL);
    // The chain stops at the first missing function. Pointers found before it stay filled in, but
    // loaded remains false, so they are not used.
    lib.loaded = freetype && cairo &&
                 find_function(freetype, "FT_Init_FreeType", lib.FT_Init_FreeType) &&
                 find_function(freetype, "FT_New_Face", lib.FT_New_Face) &&
                 find_function(freetype, "FT_Get_Char_Index", lib.FT_Get_Char_Index) &&
                 find_function(cairo, "cairo_ft_font_face_create_for_ft_face",
                      lib.cairo_ft_font_face_create_for_ft_face) &&
                 find_function(cairo, "cairo_font_face_status", lib.cairo_font_face_status) &&
                 find_function(cairo, "cairo_font_face_destroy", lib.cairo_font_face_destroy) &&
                 find_function(cairo, "cairo_pdf_surface_create_for_stream",
                      lib.cairo_pdf_surface_create_for_stream) &&
                 find_function(cairo, "cairo_pdf_surface_set_metadata", lib.cairo_pdf_surface_set_metadata) &&
                 find_function(cairo, "cairo_surface_finish", lib.cairo_surface_finish) &&
                 find_function(cairo, "cairo_surface_status", lib.cairo_surface_status) &&
                 find_function(cairo, "cairo_surface_destroy", lib.cairo_surface_destroy) &&
                 find_function(cairo, "cairo_create", lib.cairo_create) &&
                 find_function(cairo, "cairo_set_font_face", lib.cairo_set_font_face) &&
                 find_function(cairo, "cairo_set_font_size", lib.cairo_set_font_size) &&
                 find_function(cairo, "cairo_set_source_rgb", lib.cairo_set_source_rgb) &&
                 find_function(cairo, "cairo_show_text_glyphs", lib.cairo_show_text_glyphs) &&
                 find_function(cairo, "cairo_show_page", lib.cairo_show_page) &&
                 find_function(cairo, "cairo_status", lib.cairo_status) &&
                 find_function(cairo, "cairo_destroy", lib.cairo_destroy) &&
                 find_function(cairo, "cairo_move_to", lib.cairo_move_to) &&
                 find_function(cairo, "cairo_show_text", lib.cairo_show_text) &&
                 find_function(cairo, "cairo_image_surface_create", lib.cairo_image_surface_create) &&
                 find_function(cairo, "cairo_image_surface_get_data", lib.cairo_image_surface_get_data) &&
                 find_function(cairo, "cairo_image_surface_get_stride", lib.cairo_image_surface_get_stride) &&
                 find_function(cairo, "cairo_surface_flush", lib.cairo_surface_flush) &&
                 find_function(cairo, "cairo_surface_mark_dirty", lib.cairo_surface_mark_dirty) &&
                 find_function(cairo, "cairo_save", lib.cairo_save) &&
                 find_function(cairo, "cairo_restore", lib.cairo_restore) &&
                 find_function(cairo, "cairo_translate", lib.cairo_translate) &&
                 find_function(cairo, "cairo_scale", lib.cairo_scale) &&
                 find_function(cairo, "cairo_set_source_surface", lib.cairo_set_source_surface) &&
                 find_function(cairo, "cairo_get_source", lib.cairo_get_source) &&
                 find_function(cairo, "cairo_pattern_set_filter", lib.cairo_pattern_set_filter) &&
                 find_function(cairo, "cairo_paint", lib.cairo_paint);
    return lib.loaded;
}

// Kept apart from load_library so that a printout without codes works where libqrencode is not
// installed.
bool load_qrencode() {
    if (lib.qrencode_loaded) return true;
    void* const qrencode = ::dlopen(lib.qrencode_file, RTLD_NOW | RTLD_LOCAL);
    lib.qrencode_loaded = qrencode && find_function(qrencode, "QRcode_encodeData", lib.QRcode_encodeData) &&
                          find_function(qrencode, "QRcode_free", lib.QRcode_free);
    return lib.qrencode_loaded;
}

constexpr double A4_WIDTH = 595.276, A4_HEIGHT = 841.890;  // points
constexpr double EDGE = 18.0;        // the quarter inch round the sheet a printer cannot reach
constexpr double LINE_PITCH = 12.0;  // 6 lines per inch
constexpr double BASELINE = 9.5;     // from the top of a line
// (841.89 - 36) / 12 is 67.16, cut to 67 whole lines.
constexpr int LINES_PER_PAGE = int((A4_HEIGHT - 2 * EDGE) / LINE_PITCH);

// What the printer put on the paper: per page its lines, per line its cells.
using Page = std::vector<std::string>;

// Replays the bytes as a print head would move. A line feed goes down without touching the column
// and a carriage return goes back without touching the row, so "AB\nC" puts C in column 2 of the
// next line. Each cell holds one character, the last one put there. Other control bytes are
// dropped and do not move the head.
std::vector<Page> pages_of(std::string_view bytes) {
    std::vector<Page> pages(1);
    std::size_t row = 0, col = 0;
    bool marked = false;  // the page under way holds something
    auto next_page = [&] {
        pages.emplace_back();
        row = 0;
        marked = false;
    };
    for (char c : bytes) {
        const auto ch = static_cast<unsigned char>(c);
        if (ch == '\n') {
            // Rows run from 0 to 66; the feed that would reach row 67 starts a new page instead.
            if (++row == LINES_PER_PAGE) next_page();
        } else if (ch == '\r') {
            col = 0;
        } else if (ch == '\f') {
            next_page();
        } else if (ch >= 0x20 && ch != 0x7F) {
            // Fetched anew for each character, because adding a page can move the others in
            // memory.
            Page& page = pages.back();
            // Lines and columns are created only when a character lands there: skipped rows become
            // empty strings and skipped columns spaces.
            if (page.size() <= row) page.resize(row + 1);
            std::string& line = page[row];
            if (line.size() <= col) line.resize(col + 1, ' ');
            line[col++] = c;
            // Spaces alone do not mark a page.
            marked = marked || c != ' ';
        }
    }
    // A printout that ends with a form feed opens a page nobody writes on, which is dropped here.
    // Blank pages in the middle stay, and empty input still gives one page.
    if (!marked && pages.size() > 1) pages.pop_back();
    return pages;
}

// DejaVu Sans Mono, loaded once and kept for the run.
struct Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairo_face = nullptr;
    double advance_em = 0.6;  // a glyph's advance in em

    // Works in stages and keeps what succeeded, so a retry after a failure goes on from the stage
    // that failed. It calls through lib, so load_library must have succeeded before.
    bool load() {
        if (cairo_face) return true;
        if (!library && lib.FT_Init_FreeType(&library) != 0) return false;
        if (!face && lib.FT_New_Face(library, ZEP_PRINTER_FONT, 0, &face) != 0) return false;
        // The font is monospaced, so its widest advance is that of every glyph: 1233 of 2048 units
        // would give about 0.602 em. Without usable metrics the default stays.
        if (face->units_per_EM > 0 && face->max_advance_width > 0)
            advance_em = double(face->max_advance_width) / double(face->units_per_EM);
        cairo_face = lib.cairo_ft_font_face_create_for_ft_face(face, 0);
        // cairo reports failure by an error object, not by a null pointer, so the status has to be
        // asked. Clearing the pointer afterwards keeps the next load from taking it for a finished
        // face.
        if (lib.cairo_font_face_status(cairo_face) != CAIRO_STATUS_SUCCESS) {
            lib.cairo_font_face_destroy(cairo_face);
            cairo_face = nullptr;
            return false;
        }
        return true;
    }
};
Font font;

// cairo hands over the PDF in pieces, the last ones only when the surface is finished; the string
// behind closure must live until then.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// One line as glyphs on the grid, each carrying its character so that the text can be copied.
void show_line(cairo_t* cr, const std::string& line, double y, double cell) {
    // Trailing spaces are not drawn; npos means an empty or blank line. Spaces inside the line
    // stay, so copied text keeps them.
    std::size_t end = line.find_last_not_of(' ');
    if (end == std::string::npos) return;
    std::string utf8;
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    for (std::size_t col = 0; col <= end; ++col) {
        const char32_t u = cp437::to_unicode(static_cast<unsigned char>(line[col]));
        const std::size_t before = utf8.size();
        utf8 += cp437::to_utf8(std::string_view(&line[col], 1));
        // The position comes from the column and not from the previous glyph, so columns line up
        // exactly: at 10 characters per inch a cell is 7.2 points and column 10 starts at 18 + 72
        // = 90. The glyph index belongs to font.face, so the same face must be set on cr.
        glyphs.push_back({lib.FT_Get_Char_Index(font.face, FT_ULong(u)), EDGE + double(col) * cell, y});
        // Ties the UTF-8 bytes of one character to one glyph, {2, 1} for a two-byte character.
        // cairo rejects the text unless the clusters add up to all bytes and all glyphs.
        clusters.push_back({int(utf8.size() - before), 1});
    }
    lib.cairo_show_text_glyphs(cr, utf8.data(), int(utf8.size()), glyphs.data(), int(glyphs.size()),
                           clusters.data(), int(clusters.size()), cairo_text_cluster_flags_t(0));
}

// The pages of codes: two columns of four cells, each with its code at the left and its lines
// beside it. A code is 120 points (4.2 cm) with its quiet zone: a banking app reads it from the
// sheet without the others in the way.
constexpr double CODE_MARGIN = 36.0;
constexpr double CODE_HEADING_SIZE = 10.0;
// 36 + 25 = 61 points, which leaves room for the heading above the first row.
constexpr double CODE_GRID_TOP = CODE_MARGIN + 2.5 * CODE_HEADING_SIZE;
// (595.276 - 72) / 2 is about 261.6 points, so beside a code of 120 points some 141 are left for
// its lines and the gaps.
constexpr double CODE_CELL_WIDTH = (A4_WIDTH - 2 * CODE_MARGIN) / 2;
constexpr double CODE_CELL_HEIGHT = (A4_HEIGHT - CODE_MARGIN - CODE_GRID_TOP) / (CODES_PER_PAGE / 2);
constexpr double CODE_SIDE = 120.0;
// The blank border the QR standard asks for, in modules; readers use it to find the edge of the
// code.
constexpr int QUIET_MODULES = 4;
constexpr double CAPTION_SIZE = 8.0;
constexpr double CAPTION_PITCH = 11.0;
constexpr double CAPTION_GAP = 6.0;
constexpr double CAPTION_TOP = 20.0;  // the first line's baseline, level with the code's top rows

// A text at (x, y), smaller where it would be wider than room.
void show_text(cairo_t* cr, const std::string& utf8, double x, double y, double size, double room) {
    std::size_t characters = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped.
    for (unsigned char c : utf8) characters += (c & 0xC0) != 0x80;
    // Also keeps the division below from having a zero divisor.
    if (characters == 0) return;
    // Width is characters times advance times size. With an advance of 0.6 and 129.6 points of
    // room, 27 characters just fit at size 8, while 30 are shrunk to 129.6 / 18 = 7.2.
    lib.cairo_set_font_size(cr, std::min(size, room / (double(characters) * font.advance_em)));
    lib.cairo_move_to(cr, x, y);
    lib.cairo_show_text(cr, utf8.c_str());
}

// The code as a picture of one pixel a module, its quiet zone included, scaled to its size
// without smoothing: a printer or a viewer draws each module as a sharp square. A path of
// squares instead made a list of 280 codes eight times as slow and as large. False when it
// cannot be encoded.
bool draw_code(cairo_t* cr, const std::string& bytes, double x, double y) {
    // Version 0 lets libqrencode pick the smallest symbol that holds the data. The length is
    // passed along, so zero bytes in the data do not end it.
    QRcode* qr = lib.QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.data()), 0,
                                       QR_ECLEVEL_M);
    if (!qr) return false;
    // The smallest symbol has 21 modules, so side is 29 and a module measures 120 / 29, about 4.1
    // points. More data means more and smaller modules, as the printed size is fixed.
    const int n = qr->width, side = n + 2 * QUIET_MODULES;
    cairo_surface_t* picture = lib.cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    // cairo wants a flush before its pixels are touched directly and mark_dirty afterwards, or it
    // may go on using what it had.
    lib.cairo_surface_flush(picture);
    unsigned char* pixels = lib.cairo_image_surface_get_data(picture);
    const int stride = lib.cairo_image_surface_get_stride(picture);
    // A surface that could not be created has no pixel data; filling and painting are then
    // skipped, but the code and the surface are still released below.
    const bool made = pixels != nullptr;
    for (int row = 0; made && row < side; ++row) {
        // Rows are stride bytes apart, which cairo chooses and which need not be side * 4.
        auto* line = reinterpret_cast<std::uint32_t*>(pixels + std::size_t(row) * std::size_t(stride));
        for (int col = 0; col < side; ++col) {
            const int r = row - QUIET_MODULES, c = col - QUIET_MODULES;
            // Outside 0..n-1 lies the quiet zone, always light. In libqrencode's module bytes bit
            // 0 alone says dark; the others describe the kind of module.
            const bool dark = r >= 0 && r < n && c >= 0 && c < n && (qr->data[std::size_t(r) * std::size_t(n) + c] & 1);
            line[col] = dark ? 0x000000u : 0xFFFFFFu;
        }
    }
    lib.QRcode_free(qr);
    if (made) {
        lib.cairo_surface_mark_dirty(picture);
        // Save and restore bracket the shift, the scale and the picture source, so the captions
        // that follow are again drawn in black at page coordinates.
        lib.cairo_save(cr);
        // Shift before scale: x and y are in points and would otherwise be scaled too.
        lib.cairo_translate(cr, x, y);
        lib.cairo_scale(cr, CODE_SIDE / side, CODE_SIDE / side);
        lib.cairo_set_source_surface(cr, picture, 0, 0);
        // The filter belongs to the source pattern, so it can only be set once the picture is the
        // source.
        lib.cairo_pattern_set_filter(lib.cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        lib.cairo_paint(cr);
        lib.cairo_restore(cr);
    }
    lib.cairo_surface_destroy(picture);
    return made;
}

// Without codes the loop does not run and the result is true, so libqrencode is not called. One
// code that cannot be encoded makes the whole printout fail.
bool draw_code_pages(cairo_t* cr, const Codes& codes) {
    const double room = CODE_CELL_WIDTH - CODE_SIDE - 2 * CAPTION_GAP;
    for (std::size_t first = 0; first < codes.codes.size(); first += CODES_PER_PAGE) {
        show_text(cr, codes.heading, CODE_MARGIN, CODE_MARGIN + CODE_HEADING_SIZE, CODE_HEADING_SIZE,
                  A4_WIDTH - 2 * CODE_MARGIN);
        const std::size_t end = std::min(codes.codes.size(), first + CODES_PER_PAGE);
        for (std::size_t i = first; i < end; ++i) {
            const std::size_t cell = i - first;
            // Cells fill row by row: cell 5 is column 1, row 2, so x is about 36 + 261.6 = 297.6.
            const double x = CODE_MARGIN + double(cell % 2) * CODE_CELL_WIDTH;
            const double y = CODE_GRID_TOP + double(cell / 2) * CODE_CELL_HEIGHT;
            const Code& code = codes.codes[i];
            // A code without bytes leaves its square blank but still gets its lines.
            if (!code.bytes.empty() && !draw_code(cr, code.bytes, x, y)) return false;
            double line_y = y + CAPTION_TOP;
            for (const std::string& line : code.lines) {
                show_text(cr, line, x + CODE_SIDE + CAPTION_GAP, line_y, CAPTION_SIZE, room);
                line_y += CAPTION_PITCH;
            }
        }
        lib.cairo_show_page(cr);
    }
    return true;
}

}  // namespace

std::string printout_pdf(std::string_view cp437_bytes, int characters_per_inch, const char* title,
                         const Codes& codes) {
    // The order matters: the font is loaded through functions that load_library finds.
    if (!load_library() || !font.load()) return {};
    if (!codes.codes.empty() && !load_qrencode()) return {};
    // Width of a character cell in points: 7.2 at 10 characters per inch, 6 at 12. Zero or a
    // negative pitch counts as 10.
    const double cell = 72.0 / (characters_per_inch > 0 ? characters_per_inch : 10);
    std::string out;
    cairo_surface_t* surface = lib.cairo_pdf_surface_create_for_stream(append, &out, A4_WIDTH, A4_HEIGHT);
    lib.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                   cp437::to_utf8(title ? title : "").c_str());
    lib.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "ZEP");
    cairo_t* cr = lib.cairo_create(surface);
    lib.cairo_set_font_face(cr, font.cairo_face);
    // With an advance of 0.6 em, a cell of 7.2 points needs size 12.
    lib.cairo_set_font_size(cr, cell / font.advance_em);  // one glyph fills one cell
    lib.cairo_set_source_rgb(cr, 0, 0, 0);
    for (const Page& page : pages_of(cp437_bytes)) {
        // The first baseline lies at 18 + 9.5 = 27.5 points, each further one 12 lower.
        for (std::size_t row = 0; row < page.size(); ++row)
            show_line(cr, page[row], EDGE + double(row) * LINE_PITCH + BASELINE, cell);
        lib.cairo_show_page(cr);
    }
    const bool coded = draw_code_pages(cr, codes);
    // cairo keeps the first error and ignores later drawing, so one check after all pages is
    // enough. It has to come before cr is destroyed.
    const bool drawn = coded && lib.cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    lib.cairo_destroy(cr);
    // Finishing writes the rest of the PDF through append, so only after it is out complete and
    // the surface's status final.
    lib.cairo_surface_finish(surface);
    const bool ok = drawn && lib.cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    lib.cairo_surface_destroy(surface);
    return ok ? out : std::string();
}

// Only notes the name and clears the flag; the library is opened at the next printout. Null goes
// back to the usual file.
void use_cairo_library(const char* file) {
    lib.cairo_file = file ? file : CAIRO_LIBRARY;
    lib.loaded = false;
}

void use_qrencode_library(const char* file) {
    lib.qrencode_file = file ? file : QRENCODE_LIBRARY;
    lib.qrencode_loaded = false;
}

}  // namespace pdf
