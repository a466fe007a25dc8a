// "Schrift.fnt", and every character drawn with it.
#include "app/reset_program.h"
#include "fuzz/fuzz_support.h"
#include "platform/graphics/graphics.h"
#include "ui/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_program_dir();
    reset_program();  // every run starts as a fresh process does
    fuzz::write_file("Schrift.fnt", data, size);
    gfx::init_graph();
    load_font();
    for (int c = 0; c < 256; ++c) draw_glyph(static_cast<unsigned char>(c), 8 * (c % 64), 20 * (c / 64), 4);
    return 0;
}
