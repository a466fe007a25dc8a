// Real SDL events for the window front end's tests: pushed into SDL's queue, they reach the
// host as the system's would (the host takes them when the program polls).
#pragma once

#include <SDL.h>

#include <cstring>

namespace sdl_test {

inline void push(SDL_Event& e) { SDL_PushEvent(&e); }

inline void push_quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
}

// A key as a keyboard layout gives it: where the key is (scancode), what the layout puts on it
// (keycode), the modifiers it went down (or up) with.
inline void push_key_as(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod = KMOD_NONE,
                        Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = keycode;
    e.key.keysym.mod = mod;
    push(e);
}

// A key of the US layout going down with the modifiers it was pressed with.
inline void push_key(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    push_key_as(scancode, SDL_GetKeyFromScancode(scancode), mod);
}

// What the key typed, as the text input that follows its key event (UTF-8).
inline void push_text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    push(e);
}

// x, y: window pixels.
inline void push_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
}

inline void push_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

inline void push_window_event(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    push(e);
}

}  // namespace sdl_test
