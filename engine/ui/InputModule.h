#pragma once
#include "engine/core/Component.h"

namespace engine {

// What feeds the touches and keys to the EventSystem on its object: a current dispatcher without
// an enabled one reads no input, so its widgets take no clicks.
class InputModule : public Component {};

}  // namespace engine
