// A printout as PDF: the pages a printer on LPT1 would print from the same bytes, on A4, in
// DejaVu Sans Mono on the printer's fixed grid (10 or 12 characters per inch, 6 lines per inch).
// The bytes are what the printer receives: code page 437 text, line feed (one line down),
// carriage return (back to column 0) and form feed (the next page); other control codes print
// nothing. A page the printer fills moves on to the next one as continuous paper does.
#pragma once

#include <string>
#include <string_view>

namespace pdf {

// The PDF file's bytes, one PDF page per printed page (a last page holding nothing after the
// final form feed is not one); title goes into the document's information. Empty when the font
// cannot be loaded or the PDF cannot be made.
std::string printout_pdf(std::string_view cp437_bytes, int characters_per_inch, const char* title);

}  // namespace pdf
