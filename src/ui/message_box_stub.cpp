// Temporary stand-in until the message box lands: every box answers its first button.
#include "ui/message_box.h"

int MessageBox(int, int, int, int, const char*, const char*) { return 1; }
