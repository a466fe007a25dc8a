// zep-headless: ZEP driven by a script, in the current directory (see headless_main.h).
#include "app/zep_main.h"
#include "frontends/headless/headless_main.h"

int main(int argc, char** argv) { return headless::run_headless_main(argc, argv, zep_main); }
