#pragma once
#include <string_view>

// The monetization subsystem's short messages to the player, as phone toasts.
class MobileToast {
public:
    // A long toast stays a little longer. Nothing happens without a screen to show it on.
    static void Show(std::string_view message, bool isLong);
};
