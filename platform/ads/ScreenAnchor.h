#pragma once

namespace platform {

// Where a stand-in banner sits on the screen.
enum class ScreenAnchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, CenterLeft, CenterRight };

}  // namespace platform
