#pragma once

// Device tuning: the quality profile, the cameras' far views, objects by memory, the frame-time
// counter, authoring-only objects, and the quality row of the settings screen.
void RegisterTuningComponents();
// The cameras' far-view adapter alone, for the level scenes' cameras (RegisterTuningComponents
// declares it too).
void DeclarePerformanceAdapter();
