// Writing a generated file: into a temporary beside it, renamed over the old one only when all
// was written, so a failed run never leaves a half file that the build takes for up to date.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace assetgen {

bool replace_file(const std::string& path, const void* data, std::size_t size);
inline bool replace_file(const std::string& path, std::string_view text) {
    return replace_file(path, text.data(), text.size());
}

}  // namespace assetgen
