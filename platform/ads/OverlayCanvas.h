#pragma once

namespace engine {
class Canvas;
}

namespace platform {

// The persistent overlay canvases the stand-in ad networks draw on, above every canvas of the
// game's scenes (and below the toasts): banners, and over them full-screen ads.
class OverlayCanvas {
public:
    enum class Layer { Banners, FullScreenAds };
    static constexpr int kBannersOrder = 30000;
    static constexpr int kFullScreenOrder = 31000;

    // Made on first use in the running engine; null when no engine runs.
    static engine::Canvas* Get(Layer layer);
};

}  // namespace platform
