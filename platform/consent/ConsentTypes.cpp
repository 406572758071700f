/*
 * Gives each consent status its enumerator name as static text, with "Unknown" also covering
 * values outside the enum.
 */
#include "platform/consent/ConsentTypes.h"

namespace platform {

std::string_view ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

}  // namespace platform
