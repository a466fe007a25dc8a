// "Button.img", and every picture drawn, up and pressed.
#include "app/reset_program.h"
#include "fuzz/fuzz_support.h"
#include "platform/graphics/graphics.h"
#include "ui/dialog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_program_dir();
    reset_program();  // every run starts as a fresh process does
    fuzz::write_file("Button.img", data, size);
    gfx::init_graph();
    load_button_images();
    for (int image = 0; image < BUTTON_IMAGES; ++image)
        for (int state = 0; state < 2; ++state) draw_button(100, 100, image, state);
    return 0;
}
