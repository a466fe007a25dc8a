/*
 * Opening, writing, closing and renaming must each succeed for a true result.
 */
#include "assetgen/output_file.h"

#include <cstdio>

namespace assetgen {

bool replace_file(const std::string& path, const void* data, std::size_t size) {
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    // Closes even after a short write; buffered bytes may fail only here.
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
    std::remove(tmp.c_str());
    return false;
}

}  // namespace assetgen
