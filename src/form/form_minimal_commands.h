// The paging keys until the command table takes them over: Page Up, Page Down, Ctrl+Home,
// Ctrl+Page Up, Ctrl+End and Ctrl+Page Down. Offered third, after the form and the menu bar.
#pragma once

// 1 when the key was a paging key.
int minimal_command_handler(int key, int extended);
