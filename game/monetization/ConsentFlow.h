#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

// What the ads start-up asks of the consent flow: gather consent, wait for its form, and the stored
// result. The consent controller of the splash scene provides it.
class ConsentFlow : public engine::Component {
public:
    // onComplete runs on any thread, with an error text when the flow failed.
    virtual void GatherConsent(bool debugConsent, bool targetUnderAge,
                               std::function<void(std::optional<std::string> error)> onComplete) = 0;
    // Ends when the form was answered or timed out.
    virtual engine::Routine WaitForConsentForm() = 0;
    // An earlier run finished a consent flow.
    virtual bool CanInitializeAds() const = 0;
    // "Unknown", "NotRequired", "Required" or "Obtained".
    virtual std::string ConsentStatusName() const = 0;

    // The stored result of the last flow ("UMP_isPersonalized", "UMP_isEurArea").
    static bool isPersonalized();
    static bool isEurArea();
};
