#pragma once

// The hide level's component types with their designer fields and the limits a scene must keep.
void RegisterLevelComponents();
