// The lines of the text files as the loaders read them (SEPA.ini, SEPA-Mandate.csv): whatever the
// file holds, what is read fits its buffer, keeps every line up to the limit and one character
// beyond, ends each with "\n", and has the file's lines in their order up to the first left out.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/text/text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_program_dir();
    fuzz::write_file("text.txt", data, size);
    constexpr int MAX_LINE = 17, CAPACITY = 600;
    char out[CAPACITY];
    std::FILE* f = std::fopen("text.txt", "rb");
    if (!f) std::abort();
    const text_lines::Read read = text_lines::read_lines(f, MAX_LINE, out, CAPACITY);
    std::fclose(f);
    if (read.length < 0 || read.length > CAPACITY || (read.length > 0 && out[read.length - 1] != '\n')) std::abort();

    const std::string_view file(reinterpret_cast<const char*>(data), size), kept(out, std::size_t(read.length));
    std::size_t in_file = 0, in_kept = 0;
    std::string_view line, read_line;
    int number = 1;
    for (; text_lines::next(kept, in_kept, read_line); ++number) {
        if (!text_lines::next(file, in_file, line)) std::abort();
        const std::string_view expected = line.substr(0, MAX_LINE + 1);
        if (read_line != expected) std::abort();
    }
    // The first line left out is the next one of the file, and there is one.
    if (read.first_line_left && (read.first_line_left != number || !text_lines::next(file, in_file, line)))
        std::abort();
    if (!read.first_line_left && text_lines::next(file, in_file, line)) std::abort();
    return 0;
}
