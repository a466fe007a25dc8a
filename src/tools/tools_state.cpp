/*
 * Initialisers and reset must agree: both leave the two texts empty and replace_confirm at 1.
 */
#include "tools/tools_state.h"

#include <cstring>

#include "tools/replace_purpose.h"

constinit char replace_search_text[28] = {};
constinit char replace_with_text[28] = {};
constinit std::int16_t replace_confirm = 1;

void reset_tools_state() {
    std::memset(replace_search_text, 0, sizeof replace_search_text);
    std::memset(replace_with_text, 0, sizeof replace_with_text);
    replace_confirm = 1;
}
