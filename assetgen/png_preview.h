// PNG previews of the generated pictures, to look at: each pixel enlarged to a square of
// `scale` pixels in the colours of a 16-entry 6-bit palette.
#pragma once

#include <string>

#include "assetgen/planar_image.h"
#include "ui/palette.h"

namespace assetgen {

bool write_png_preview(const std::string& path, const Picture& p, const PaletteEntry (&palette)[16], int scale = 1);

}  // namespace assetgen
