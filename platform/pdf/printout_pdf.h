// A printout as PDF: the pages a printer on LPT1 would print from the same bytes, on A4, in
// DejaVu Sans Mono on the printer's fixed grid (10 or 12 characters per inch, 6 lines per inch).
// The bytes are what the printer receives: code page 437 text, line feed (one line down),
// carriage return (back to column 0) and form feed (the next page); other control codes print
// nothing. A page the printer fills moves on to the next one as continuous paper does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pdf {

// A QR code on the pages after the printed ones (the GiroCodes of a list of credit transfers):
// the bytes it holds, encoded in 8-bit mode with error correction M, and the lines set beside it
// (UTF-8). A code without bytes is not drawn; its lines stand in its place.
struct Code {
    std::string bytes;
    std::vector<std::string> lines;
};
inline constexpr int CODES_PER_PAGE = 8;  // two columns of four
// The codes, CODES_PER_PAGE to a page under the heading (UTF-8).
struct Codes {
    std::string heading;
    std::vector<Code> codes;
};

// The PDF file's bytes, one PDF page per printed page (a last page holding nothing after the
// final form feed is not one), then the pages of the codes; title goes into the document's
// information. Empty when the font or a library cannot be loaded (libqrencode only where there
// are codes) or the PDF cannot be made.
std::string printout_pdf(std::string_view cp437_bytes, int characters_per_inch, const char* title,
                         const Codes& codes = {});

}  // namespace pdf
