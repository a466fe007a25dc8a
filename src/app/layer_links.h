// The few steps a lower layer needs from a higher one: the menu bar's form mode and command
// runner, the form's part in loading a block, the master data's payee check after paging. Each
// lower header declares what it needs; this hands it down, once at start-up.
#pragma once

void link_layers();
