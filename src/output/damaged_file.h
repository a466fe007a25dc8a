// A file that was there but not accepted when it was read (an unknown header, a damaged value)
// loads as empty; before a save replaces it, it is moved aside so the user's records are never
// overwritten by that empty start.
#pragma once

// Moves "<name>" to "<name>.defekt" (".defekt2" ... ".defekt9" when those are taken) when it
// exists and accepted(name) says the loader would not take it, and says so in one message.
// False when it is there and could not be moved: the caller then refuses the save.
bool keep_damaged_file(const char* name, bool (*accepted)(const char* name));
