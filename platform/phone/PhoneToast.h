#pragma once
#include <string_view>

namespace platform {

// The phone's short message at the bottom of the screen: an engine toast overlay that the front
// end draws and the bot can read. Does nothing while no engine runs.
class PhoneToast {
public:
    static void Show(std::string_view message, bool isLong);
};

}  // namespace platform
