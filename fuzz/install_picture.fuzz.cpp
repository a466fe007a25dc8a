// The installer's picture "Install.FMG".
#include "fuzz/fuzz_support.h"
#include "install/install_state.h"
#include "install/picture.h"
#include "platform/platform_state.h"
#include "platform/graphics/graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_program_dir();
    fuzz::write_file(PICTURE_NAME, data, size);
    platform::reset_state();  // every run starts as a fresh process does
    reset_install_state();
    source_dir = ".";
    gfx::init_graph();
    show_picture();
    return 0;
}
