// The dialog that asks for the target directory, and the creation of that directory.
#pragma once

// 1: target_dir is set, created and proven usable; 0: the user cancelled (nothing created).
// Ends the installer when the directory cannot be made usable, or when the dialog would not
// fit on the screen.
int target_dialog();

// The dialog's width in cells for the script's heading and proposed directory.
int target_dialog_width();
