/*
 * Plays the consent service with timed tasks and stored preferences. An update request works out
 * the region and status after a delay, the status decides whether a form may open, and the form's
 * answer is stored and makes the status Obtained. The update has to come first: until one succeeds
 * both statuses are Unknown, so ads are not allowed and neither form opens. Results reach the
 * caller through Answer on a worker thread.
 */
#include "platform/consent/ConsentService.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/device/Device.h"
#include "engine/store/PlayerPrefs.h"
#include "platform/consent/ConsentForm.h"
#include "platform/services/ServiceRunner.h"

namespace platform {

namespace {

struct State {
    ConsentServiceOptions options;
    // The two statuses are atomic so that callbacks on worker threads can read them without the
    // lock.
    std::atomic<ConsentStatus> status{ConsentStatus::Unknown};
    std::atomic<PrivacyOptionsRequirementStatus> privacy{PrivacyOptionsRequirementStatus::Unknown};
    std::mutex lock;  // guards the two below
    std::optional<ConsentRequestParameters> lastRequest;
    ConsentCallback onDismissed;
    bool eeaThisSession = false;
};

State& S() {
    static State s;
    return s;
}

void Answer(const ConsentCallback& cb, std::optional<FormError> error) {
    if (!cb) return;
    // The captures are references to this frame, which relies on CallOnWorkerThread finishing the
    // call before it returns.
    CallOnWorkerThread([&] { cb(std::move(error)); });
}

}  // namespace

void ConsentService::Configure(const ConsentServiceOptions& options) {
    S().options = options;
    // Without a region the remembered one and the stored answer stay as they are.
    if (options.region) {
        const char* name = *options.region == ConsentRegion::EEA ? "eea" : "other";
        // A move to another region asks again, as the service would for a user who travelled.
        if (engine::PlayerPrefs::GetString(kRegionKey, "other") != name) engine::PlayerPrefs::DeleteKey(kStatusKey);
        engine::PlayerPrefs::SetString(kRegionKey, name);
    }
}

ConsentRegion ConsentService::Region() {
    // A missing key or any other text counts as Other.
    return engine::PlayerPrefs::GetString(kRegionKey, "other") == "eea" ? ConsentRegion::EEA : ConsentRegion::Other;
}

void ConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) {
    {
        std::lock_guard<std::mutex> g(S().lock);
        S().lastRequest = parameters;
    }
    // A negative delay counts as zero; a delay of 2 answers after 2.4 seconds.
    const float wait = kUpdateLatency + std::max(0.0f, S().options.delaySeconds);
    // The request is copied, but the fail option, network and region are read when the timer
    // fires, so changes made during the wait count.
    ServiceRunner::After(wait, [parameters, cb = std::move(onUpdated)] {
        if (S().options.fail) {
            // Both error paths leave the statuses alone, so the result of an earlier update stays
            // in force.
            Answer(cb, FormError{2, "The consent service could not be reached (consent-fail is set)"});
            return;
        }
        if (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable) {
            Answer(cb, FormError{2, "No network connection"});
            return;
        }
        bool eea = Region() == ConsentRegion::EEA;
        // The debug geography counts only if at least one test device is listed, and Disabled
        // keeps the stored region.
        if (parameters.ConsentDebugSettings && !parameters.ConsentDebugSettings->TestDeviceHashedIds.empty()) {
            if (parameters.ConsentDebugSettings->DebugGeography == DebugGeography::EEA) eea = true;
            if (parameters.ConsentDebugSettings->DebugGeography == DebugGeography::NotEEA) eea = false;
        }
        // Kept for FormAnswered, which writes the GDPR flag again with the answer.
        S().eeaThisSession = eea;
        engine::PlayerPrefs::SetInt(kGdprAppliesKey, eea ? 1 : 0);
        ConsentStatus status = ConsentStatus::NotRequired;
        // Outside the EEA, or with the under-age tag, no consent is required. Otherwise a stored
        // Obtained is reused and anything else asks again.
        if (eea && !parameters.TagForUnderAgeOfConsent)
            status = engine::PlayerPrefs::GetInt(kStatusKey, 0) == static_cast<int>(ConsentStatus::Obtained)
                         ? ConsentStatus::Obtained
                         : ConsentStatus::Required;
        S().status = status;
        // Depends on the region alone: an under-age request in the EEA gives status NotRequired
        // but privacy options Required.
        S().privacy = eea ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired;
        // Sent after both statuses are set, so the callback reads the new values.
        Answer(cb, std::nullopt);
    });
}

bool ConsentService::CanRequestAds() {
    // Read once, so both comparisons see the same value even if another thread asks during a
    // change.
    const ConsentStatus s = S().status;
    return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

ConsentStatus ConsentService::GetConsentStatus() { return S().status; }

PrivacyOptionsRequirementStatus ConsentService::GetPrivacyOptionsRequirementStatus() { return S().privacy; }

namespace {

void OpenForm(ConsentForm::Mode mode, ConsentCallback cb) {
    if (ConsentForm::Current()) {
        ServiceRunner::After(0.0f, [cb = std::move(cb)] { Answer(cb, FormError{3, "A consent form is already shown"}); });
        return;
    }
    {
        std::lock_guard<std::mutex> g(S().lock);
        // The callback waits here, not in the form; FormAnswered takes it out when the player
        // answers.
        S().onDismissed = std::move(cb);
    }
    ServiceRunner::After(ConsentService::kFormLatency, [mode] { ConsentForm::Open(mode); });
}

}  // namespace

void ConsentService::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    // Unknown, NotRequired and Obtained all answer without an error and without a form.
    if (S().status != ConsentStatus::Required) {
        ServiceRunner::After(0.0f, [cb = std::move(onDismissed)] { Answer(cb, std::nullopt); });
        return;
    }
    OpenForm(ConsentForm::Mode::Consent, std::move(onDismissed));
}

void ConsentService::ShowPrivacyOptionsForm(ConsentCallback onDismissed) {
    // Unlike the consent form, asking when this one is not required is an error.
    if (S().privacy != PrivacyOptionsRequirementStatus::Required) {
        ServiceRunner::After(0.0f, [cb = std::move(onDismissed)] {
            Answer(cb, FormError{1, "Privacy options are not required here"});
        });
        return;
    }
    OpenForm(ConsentForm::Mode::PrivacyOptions, std::move(onDismissed));
}

void ConsentService::FormAnswered(const std::string& purposeConsents) {
    engine::PlayerPrefs::SetInt(kGdprAppliesKey, S().eeaThisSession ? 1 : 0);
    engine::PlayerPrefs::SetString(kPurposeConsentsKey, purposeConsents);
    engine::PlayerPrefs::SetInt(kStatusKey, static_cast<int>(ConsentStatus::Obtained));
    // The keys and the status are updated before the callback runs, so it can request ads at once.
    S().status = ConsentStatus::Obtained;
    ConsentCallback cb;
    {
        std::lock_guard<std::mutex> g(S().lock);
        // Taken out under the lock, so it runs once, and called after the lock is released, so it
        // may call LastRequest or ask for a form without a deadlock.
        cb = std::exchange(S().onDismissed, nullptr);
    }
    Answer(cb, std::nullopt);
}

std::optional<ConsentRequestParameters> ConsentService::LastRequest() {
    std::lock_guard<std::mutex> g(S().lock);
    return S().lastRequest;
}

// A stored Obtained survives this, so the next update in the EEA can report it again.
void ConsentService::ResetForTests() {
    State& s = S();
    s.options = {};
    s.status = ConsentStatus::Unknown;
    s.privacy = PrivacyOptionsRequirementStatus::Unknown;
    std::lock_guard<std::mutex> g(s.lock);
    s.lastRequest.reset();
    s.onDismissed = nullptr;
    s.eeaThisSession = false;
}

}  // namespace platform
