#pragma once
#include <exception>
#include <string_view>

// Monetization log lines, handed to the maker's plugin class whatever the engine log's switch.
// Callable from any thread.
class MonetizationLogger {
public:
    static void Log(std::string_view message);
    static void LogError(std::string_view message);
    // The message, then what the exception says of itself (its type and text).
    static void LogException(std::string_view message, const std::exception& exception);
};
