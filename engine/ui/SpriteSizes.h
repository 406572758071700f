#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Natural sizes of pictures by name, in reference pixels, for Image::SetNativeSize. Filled in by the
// front end or by content; process-wide.
class SpriteSizes {
public:
    static void Set(std::string_view name, float width, float height);
    // False (and `out` untouched) when the picture's size is not known.
    static bool Get(std::string_view name, Vector2& out);
    static void Clear();
};

}  // namespace engine
