// The form picture "formula.fmg": 480 rows, each the four colour planes of 80 bytes one after
// another, written straight into video memory one plane at a time.
#include <cstdio>
#include <cstdlib>

#include "form/form_layout.h"
#include "platform/dos/dos.h"
#include "platform/graphics/vga.h"
#include "ui/fatal_error.h"

void load_form_picture() {
    auto* row = static_cast<std::uint8_t*>(std::malloc(FORM_ROW_BYTES));
    if (!row) fatal_error(20, 10, FATAL_MEMORY);
    std::FILE* file = dos::open("formula.fmg", "rb");
    if (file) {
        // Write mode 0, processor data, replace, all bits: each plane byte lands as it is.
        vga::out_port(vga::GC_INDEX, 5);
        vga::out_port(vga::GC_DATA, 0);
        vga::out_port(vga::GC_INDEX, 1);
        vga::out_port(vga::GC_DATA, 0);
        vga::out_port(vga::GC_INDEX, 3);
        vga::out_port(vga::GC_DATA, 0);
        vga::out_port(vga::GC_INDEX, 8);
        vga::out_port(vga::GC_DATA, 0xFF);
        for (int y = 0; y < 480; ++y) {
            if (std::fread(row, 1, FORM_ROW_BYTES, file) != std::size_t(FORM_ROW_BYTES)) break;
            for (int plane = 0; plane < 4; ++plane) {
                vga::out_port(vga::SEQ_INDEX, 2);  // map mask: this plane only
                vga::out_port(vga::SEQ_DATA, std::uint8_t(1 << plane));
                vga::write_video_bytes(std::uint32_t(y * 80), row + plane * 80, 80);
            }
        }
        std::fclose(file);
        vga::restore_library_state();
    }
    std::free(row);
}
