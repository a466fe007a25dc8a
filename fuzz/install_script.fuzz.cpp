// The installer's script "Install.INI".
#include "fuzz/fuzz_support.h"
#include "install/install_state.h"
#include "install/script_reader.h"
#include "platform/platform_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_program_dir();
    fuzz::write_file(SCRIPT_NAME, data, size);
    platform::reset_state();  // every run starts as a fresh process does
    reset_install_state();
    source_dir = ".";
    read_install_script();
    return 0;
}
