// Preloaded (LD_PRELOAD) into the window programs the desktop benchmark starts: tells the
// benchmark, through the pipe ZEP_PROBE_FD names, when the first frame is shown ('F') and when
// the program first waits for an event with no deadline ('I', idle).
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

namespace {

void tell(char what) {
    static const int fd = [] {
        const char* v = std::getenv("ZEP_PROBE_FD");
        return v ? std::atoi(v) : -1;
    }();
    if (fd >= 0) (void)::write(fd, &what, 1);
}

}  // namespace

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    using Update = int (*)(SDL_Window*);
    static const Update real = reinterpret_cast<Update>(::dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
    static bool shown = false;
    const int r = real(window);
    if (!shown) tell('F');
    shown = true;
    return r;
}

extern "C" int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    using Wait = int (*)(SDL_Event*, int);
    static const Wait real = reinterpret_cast<Wait>(::dlsym(RTLD_NEXT, "SDL_WaitEventTimeout"));
    static bool idle = false;
    if (timeout < 0 && !idle) {
        idle = true;
        tell('I');
    }
    return real(event, timeout);
}
