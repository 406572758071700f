#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };
// Where the user is, as the service sees it.
enum class ConsentRegion { Other = 0, EEA = 1 };

struct ConsentDebugSettings {
    platform::DebugGeography DebugGeography = platform::DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    std::optional<platform::ConsentDebugSettings> ConsentDebugSettings;
};

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

// Answers of the service: none on success, else the error.
using ConsentCallback = std::function<void(std::optional<FormError>)>;

std::string_view ToString(ConsentStatus status);

}  // namespace platform
