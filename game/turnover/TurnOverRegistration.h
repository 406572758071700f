#pragma once

// The turn-over level's component types with their designer fields and the limits a scene must keep.
void RegisterTurnOverComponents();
