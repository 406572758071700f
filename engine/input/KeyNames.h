#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Input.h"

namespace engine {

// "W", "Space", "Up", "F5", "PadA": the names a key is shown and stored under.
std::string KeyName(KeyCode key);
// The key of such a name, or nothing for a name no key has (and for "None").
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace engine
