#pragma once
#include <cstdint>

// Where a banner or MREC sits on the screen, numbered as the AdMob network numbers it.
enum class AdAnchor : std::int32_t { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
