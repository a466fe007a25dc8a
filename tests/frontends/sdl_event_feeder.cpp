// Preloaded (LD_PRELOAD) into the built zep by the window tests, which have no other way into a
// window of SDL's offscreen driver: each time the program waits idle for input and no event is
// queued, the next event of ZEP_FEED_EVENTS goes into SDL's queue, as a person answers what the
// screen shows. Events, separated by blanks: "quit" (the close button), a key by its SDL
// scancode name ("Return", "Escape"), "Alt+" and a key, "text=Bonn" (what typing gives besides
// the keys), and a signal from outside: "TERM", "HUP", or "STOP", which stops the program where
// it stands. When they are used up and the program waits for the next event (or goes on waiting
// for about a second in short waits), the process ends with STILL_WAITING.
#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int STILL_WAITING = 77;
constexpr int STILL_WAITING_MS = 1000;

std::vector<std::string> scripted_events() {
    std::vector<std::string> events;
    const char* text = std::getenv("ZEP_FEED_EVENTS");
    std::istringstream in(text ? text : "");
    for (std::string e; in >> e;) events.push_back(e);
    return events;
}

void feed(const std::string& event) {
    SDL_Event e{};
    if (event == "quit") {
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        return;
    }
    for (auto [name, number] : {std::pair{"TERM", SIGTERM}, {"HUP", SIGHUP}, {"STOP", SIGSTOP}})
        if (event == name) {
            ::kill(::getpid(), number);
            return;
        }
    if (event.rfind("text=", 0) == 0) {
        // Text comes after the key press that typed it, which gives no keystroke of its own.
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = SDL_SCANCODE_UNKNOWN;
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", event.substr(5).c_str());
        SDL_PushEvent(&e);
        return;
    }
    const bool alt = event.rfind("Alt+", 0) == 0;
    const SDL_Scancode key = SDL_GetScancodeFromName(event.substr(alt ? 4 : 0).c_str());
    if (key == SDL_SCANCODE_UNKNOWN) {
        std::fprintf(stderr, "sdl_event_feeder: unknown event %s\n", event.c_str());
        ::_exit(2);
    }
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        e.key.keysym.sym = SDL_GetKeyFromScancode(key);
        e.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
        SDL_PushEvent(&e);
    }
}

}  // namespace

extern "C" int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    using Wait = int (*)(SDL_Event*, int);
    static const Wait real = reinterpret_cast<Wait>(::dlsym(RTLD_NEXT, "SDL_WaitEventTimeout"));
    static const std::vector<std::string> events = scripted_events();
    static std::size_t next = 0;
    static int waited_ms = 0;
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0) {
        if (next < events.size()) feed(events[next++]);
        else if (timeout < 0 || (waited_ms += timeout) >= STILL_WAITING_MS) ::_exit(STILL_WAITING);
    }
    return real(event, timeout);
}
