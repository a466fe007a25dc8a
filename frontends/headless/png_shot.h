// PNG shots of the frame (through the palette; the mouse pointer is not part of the frame).
#pragma once

#include <string>

namespace headless {

// False when the file cannot be written.
bool write_frame_png(const std::string& path);

}  // namespace headless
