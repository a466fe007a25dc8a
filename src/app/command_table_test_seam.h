// What tests read of the dispatcher.
#pragma once

#include "app/command_table.h"

// The last command dispatch_command was given, (-1, -1) before the first.
extern CommandId last_command;
