/*
 * Forwards log lines to the platform bridge and reports an exception as two error lines, the
 * caller's message and then the readable type name with the exception's text.
 */
#include "game/monetization/MonetizationLogger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/bridge/LDMonetization.h"

namespace {
std::string TypeName(const std::exception& e) {
    int status = 0;
    // The demangler returns a buffer from malloc, hence std::free as the deleter. If demangling
    // fails, the raw name from typeid is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(e).name();
}
}  // namespace

void MonetizationLogger::Log(std::string_view message) { platform::LDMonetization::logMessage(message); }

void MonetizationLogger::LogError(std::string_view message) { platform::LDMonetization::logError(message); }

void MonetizationLogger::LogException(std::string_view message, const std::exception& exception) {
    LogError(message);
    // C++ exceptions carry no stack trace; their type and text are what there is.
    LogError(TypeName(exception) + ": " + exception.what());
}
