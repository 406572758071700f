#pragma once

namespace engine {

// What the game asks of the screen it is shown on; the front end follows it. Quit() asks the
// process to end after the frame (a windowed run closes its window; a headless run ends its loop).
class Screen {
public:
    static bool fullScreen();
    static void SetFullScreen(bool on);
    static void Quit();
    static bool quitRequested();
    // Back to windowed and no quit asked; a new world starts like this.
    static void ResetState();
};

}  // namespace engine
