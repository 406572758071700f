#pragma once
#include <string_view>

namespace platform {

// The maker's monetization plugin class ("com.lumadrop.device.LDMonetization"). Its log methods
// append to "monetization.log" in the data folder, one line each: seconds since the process
// started, "I" or "E", the text (a text of several lines keeps them, indented). Callable from any
// thread; nothing is written while the data folder is closed.
class LDMonetization {
public:
    static inline const char* const kClassName = "com.lumadrop.device.LDMonetization";

    static void logMessage(std::string_view message);
    static void logError(std::string_view message);
};

}  // namespace platform
