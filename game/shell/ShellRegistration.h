#pragma once

// The menus' and shell's component types with their designer fields: the splash, the main menu, the
// character and monster screens with their list entries, the menu camera and the sound player with
// its clip table.
void RegisterShellComponents();
