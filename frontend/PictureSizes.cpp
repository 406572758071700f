/*
 * Records square natural sizes by name in SpriteSizes: kIconSize for a fixed list of icons,
 * kThumbnailSize for a thumbnail name the caller passes in.
 */
#include "frontend/PictureSizes.h"

#include "engine/ui/SpriteSizes.h"

namespace engine {

// A name missing from kIcons gets no size here, so a new icon needs its entry in the list.
void PictureSizes::RegisterNaturalSizes() {
    // Every spelling the painter knows maps to one of its icons; register the canonical names.
    static const char* kIcons[] = {
        "Coin",       "Lock",    "Unlock",       "Tick",        "Close", "Cross",  "FaceHappy", "FaceSad", "Caught",
        "Uncaught",   "Star",    "StarEmpty",    "Play",        "Pause", "Retry",  "Home",      "Next",    "ArrowLeft",
        "ArrowRight", "ArrowUp", "ArrowDown",    "Ad",          "Gift",  "Clock",  "Scan",      "Sound",   "Circle",
        "Ring",       "Knob",    "JoystickBase", "RoundedRect", "Panel", "Button", "Square",
        "PanelGreen", "PanelRed"};
    for (const char* n : kIcons) SpriteSizes::Set(n, kIconSize, kIconSize);
}

void PictureSizes::RegisterThumbnailSize(std::string_view name) {
    SpriteSizes::Set(name, kThumbnailSize, kThumbnailSize);
}

}  // namespace engine
