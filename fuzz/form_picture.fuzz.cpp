// "formula.fmg" into video memory.
#include "form/form_layout.h"
#include "app/reset_program.h"
#include "fuzz/fuzz_support.h"
#include "platform/graphics/graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_program_dir();
    reset_program();  // every run starts as a fresh process does
    fuzz::write_file("formula.fmg", data, size);
    gfx::init_graph();
    load_form_picture();
    return 0;
}
