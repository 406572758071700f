/*
 * Passes the message and its length choice straight to the platform's phone toast.
 */
#include "game/monetization/MobileToast.h"

#include "platform/phone/PhoneToast.h"

void MobileToast::Show(std::string_view message, bool isLong) { platform::PhoneToast::Show(message, isLong); }
