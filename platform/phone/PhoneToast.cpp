/*
 * Shows a short message as an engine toast of long or short duration, and drops it while no engine
 * exists.
 */
#include "platform/phone/PhoneToast.h"

#include "engine/core/Engine.h"
#include "engine/ui/Toast.h"

namespace platform {

void PhoneToast::Show(std::string_view message, bool isLong) {
    if (!engine::Engine::Exists()) return;
    engine::Toast::Show(message, isLong ? engine::Toast::kLong : engine::Toast::kShort);
}

}  // namespace platform
