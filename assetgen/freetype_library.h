// FreeType for the generators: the library handle, declared in main before the faces opened from
// it so that it is released after them, and a face that closes itself.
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

// A font file opened at a pixel size; ok() is false when it could not be opened or sized.
class FontFace {
public:
    FontFace(FT_Library lib, const char* path, int pixels) {
        ok_ = FT_New_Face(lib, path, 0, &face_) == 0 && FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixels)) == 0;
    }
    ~FontFace() {
        if (face_) FT_Done_Face(face_);
    }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    bool ok() const { return ok_; }

protected:
    FT_Face face_ = nullptr;

private:
    bool ok_ = false;
};

}  // namespace assetgen
