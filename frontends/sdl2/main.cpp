// zep: ZEP in a window, in the current directory.
#include "app/zep_main.h"
#include "frontends/sdl2/sdl_host.h"

int main() { return sdl_front::run_window_main(zep_main); }
