/*
 * Keeps two process-wide flags, full screen and quit, as atomics, so one thread may set them while
 * another reads; setting one does nothing else.
 */
#include "engine/device/Screen.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> g_FullScreen{false};
std::atomic<bool> g_Quit{false};
}  // namespace

bool Screen::fullScreen() {
    return g_FullScreen;
}
void Screen::SetFullScreen(bool on) {
    g_FullScreen = on;
}
void Screen::Quit() {
    g_Quit = true;
}
bool Screen::quitRequested() {
    return g_Quit;
}
void Screen::ResetState() {
    g_FullScreen = false;
    g_Quit = false;
}

}  // namespace engine
