#pragma once
#include <optional>
#include <string>

#include "engine/core/Color.h"

namespace engine {

// "#rrggbb" or "#rrggbbaa" as content writes colours; nothing for any other text.
std::optional<Color> ParseColorText(const std::string& text);
// The colour as "#rrggbbaa".
std::string ColorText(const Color& c);

}  // namespace engine
