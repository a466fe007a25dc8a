// FreeType's library handle for a generator's main: declared before the faces opened from it, it
// is released after them.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace assetgen {

struct FreeTypeLibrary {
    FT_Library lib = nullptr;

    FreeTypeLibrary() = default;
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    ~FreeTypeLibrary() {
        if (lib) FT_Done_FreeType(lib);
    }
    bool init() { return FT_Init_FreeType(&lib) == 0; }
};

}  // namespace assetgen
