// The one printer path and the standard file-error messages.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/pdf/printout_pdf.h"
#include "printer_output/file_error.h"

extern std::int16_t margin;  // blanks sent before every text

// 1 when everything was sent, 0 when the user gave up on a printer error.
int print_text(const char* text);
int send_to_printer(const char* text);

// One printout, from its first byte to its end: the pages of a list, or the slips of a transfer.
// It reaches the printer in one piece (one print job, one PDF file named after name), titled
// "ZEP <name> <subject>"; pitch is the settings' character pitch (0: 10, 1: 12 characters per
// inch).
void begin_printout(const char* name, std::int16_t pitch);
// The same, and a PDF of it ends with the pages of the codes that codes gives (the GiroCodes of
// a list), asked only for a PDF.
void begin_printout(const char* name, std::int16_t pitch, pdf::Codes (*codes)());
// Ends the printout. sent is 1 when all of it was sent; 0 (the user gave up) abandons it. When
// it cannot go out, the printer error comes with its retry, and with what a CUPS destination
// answered. 1 when it went out (and the window's title says where), else 0.
int end_printout(int sent);

// What a printout is about, for its title: the block's title, handed in at start-up (until then
// nothing).
struct PrinterOutputLinks {
    const char* (*subject)();
};
extern PrinterOutputLinks printer_output_links;
// Single sheets (manual_feed 1): what was printed comes out, then "Nach Papierzuführung OK
// wählen!". 0 when the user cancels; 1 at once with automatic feed.
int paper_prompt(std::int16_t manual_feed);

// A printout as a pure function makes it: pages of lines, each line one text that print_text
// sends (the margin goes before each). Between two pages a printer on single sheets waits for
// paper; a page ends with its own form feed where the printout has one.
struct PrintPage {
    std::vector<std::string> lines;
};
using Printout = std::vector<PrintPage>;
// Appends one formatted line, cut at 255 bytes. The compiler checks every format against its
// arguments.
[[gnu::format(printf, 2, 3)]] void add_print_line(PrintPage& page, const char* format, ...);
// Sends the page's lines: 0 when the user gave up on a printer error.
int print_page(const PrintPage& page);
// Sends the pages one after the other, a paper prompt before each (before the first too when
// prompt_first): 1 when all went out, 0 when the user gave up.
int print_pages(const Printout& printout, std::int16_t manual_feed, bool prompt_first);
// The bytes a printer receives of the printout, margin blanks before each line: what a PDF of it
// is made from.
std::string printout_bytes(const Printout& printout, int margin_blanks);

// Shows the error's message and returns the button; NONE shows nothing and returns 0.
int report_file_error(FileError error);
// The message of a file error (code page 437), for those who report it elsewhere; "" for none.
const char* file_error_text(FileError error);
