#pragma once
#include <string_view>

namespace engine {

// Natural sizes of the pictures the front end draws, for Image::SetNativeSize. Headless runs need
// them as much as the window does, so that both play the same game; this knows no SDL or GL.
class PictureSizes {
public:
    static constexpr float kIconSize = 64.0f;
    static constexpr float kThumbnailSize = 128.0f;

    // Every drawn icon.
    static void RegisterNaturalSizes();
    // Gives a thumbnail picture its natural size (kThumbnailSize square).
    static void RegisterThumbnailSize(std::string_view name);
};

}  // namespace engine
