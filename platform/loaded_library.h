// The libraries the platform opens only when a printout needs them (libcups, cairo, FreeType,
// libqrencode): a function of such a library found by its name.
#pragma once

#include <dlfcn.h>

namespace platform {

// False when the library has no function of that name.
template <typename Function>
bool find_function(void* library, const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(::dlsym(library, name));
    return function != nullptr;
}

}  // namespace platform
