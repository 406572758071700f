/*
 * Takes the player through the consent service and stores the outcome as PlayerPrefs flags.
 * GatherConsent starts the request, the answer goes to OnInfoUpdated, which either finishes at
 * once or has the form shown, and Complete ends the flow. WaitForConsentForm runs beside it, polls
 * the shared isLoading, timeout and duration fields and ends the flow itself when time runs out,
 * so GatherConsent must be called first. Service callbacks are queued to the main thread, where
 * these steps share the fields without locks.
 */
#include "game/monetization/AdmobConsentController.h"

#include <cstdio>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/ThreadDispatcher.h"
#include "platform/consent/ConsentService.h"

namespace {

void SetFlag(const char* key, bool on) { engine::PlayerPrefs::SetInt(key, on ? 1 : 0); }

// "5", "10": the duration as a plain number.
std::string Plain(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(seconds));
    return buf;
}

// The service answers on its own threads; the controller's steps run on the main thread.
template <class F>
platform::ConsentCallback OnMainThread(engine::Ref<AdmobConsentController> self, F step) {
    // The Ref is resolved when the queued step runs, not when the service answers, so a step whose
    // controller is null by then is dropped.
    return [self, step = std::move(step)](std::optional<platform::FormError> error) {
        ThreadDispatcher::Enqueue([self, step, error] {
            if (AdmobConsentController* c = self.Get()) step(*c, error);
        });
    };
}

}  // namespace

bool AdmobConsentController::CanInitializeAds() const { return engine::PlayerPrefs::GetInt(kInitializeAdsKey, 0) == 1; }

std::string AdmobConsentController::ConsentStatusName() const {
    return std::string(platform::ToString(platform::ConsentService::GetConsentStatus()));
}

bool AdmobConsentController::PrivacyOptionsRequired() const {
    return platform::ConsentService::GetPrivacyOptionsRequirementStatus() ==
           platform::PrivacyOptionsRequirementStatus::Required;
}

void AdmobConsentController::GatherConsent(bool debugConsent, bool targetUnderAge, Completion onComplete) {
    // Completion and isLoading are set before the request goes out, so that the answer finds a
    // callback and WaitForConsentForm does not end on its first check.
    m_OnComplete = std::move(onComplete);
    isLoading = true;

    platform::ConsentRequestParameters request;
    request.TagForUnderAgeOfConsent = targetUnderAge;
    if (debugConsent) {
        platform::ConsentDebugSettings debug;
        debug.DebugGeography = platform::DebugGeography::EEA;
        debug.TestDeviceHashedIds.push_back(TestDeviceID);
        request.ConsentDebugSettings = debug;
    }
    platform::ConsentService::RequestConsentInfoUpdate(
        request, OnMainThread(engine::Ref<AdmobConsentController>(this),
                              [](AdmobConsentController& c, const std::optional<platform::FormError>& error) {
                                  c.OnInfoUpdated(error ? std::optional<std::string>(error->Message) : std::nullopt);
                              }));
}

void AdmobConsentController::OnInfoUpdated(std::optional<std::string> error) {
    if (error) {
        Complete("Consent UpdateError : " + *error);
        return;
    }
    if (platform::ConsentService::CanRequestAds()) {
        // Obtained or not required: the stored flags stand as they are.
        Complete(std::nullopt);
        return;
    }
    // A form must be shown: give the player longer, and keep the app-open ad off the form.
    timeout = 0.0f;
    // WaitForConsentForm reads both fields again on each frame, so a wait already under way gets
    // the full 10 seconds from here, however much of the first 5 was spent.
    duration = kFormDuration;
    AdsManager::SetAppOpenAutoShow(false);
    platform::ConsentService::LoadAndShowConsentFormIfRequired(
        OnMainThread(engine::Ref<AdmobConsentController>(this),
                     [](AdmobConsentController& c, const std::optional<platform::FormError>& formError) {
                         if (formError) {
                             c.Complete("Consent ShowError : " + formError->Message);
                             return;
                         }
                         c.CheckPurposeConsent();
                         c.Complete(std::nullopt);
                     }));
}

// Ends the flow on success, error and time-out alike. The flag is set even when an error is
// present, so CanInitializeAds turns true after a failed attempt too, and later start-ups no
// longer wait for the flow.
void AdmobConsentController::Complete(std::optional<std::string> error) {
    // The caller's part first, then the controller's own.
    if (m_OnComplete) m_OnComplete(error);
    isLoading = false;
    SetFlag(kInitializeAdsKey, true);
}

engine::Routine AdmobConsentController::WaitForConsentForm() {
    while (isLoading) {
        // Unscaled time keeps the limit running while the game's time is held. With duration 5,
        // the first frame that brings the sum above 5 ends the flow.
        timeout += engine::Time::unscaledDeltaTime();
        if (timeout > duration) {
            // No answer counts as no permission: both flags are stored as off before Complete runs
            // the caller's callback.
            SetFlag(kEurAreaKey, false);
            SetFlag(kPersonalizedKey, false);
            Complete("Consent Timeout : Failed to get consent info within " + Plain(duration) + " seconds.");
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
}

// Stands apart from the gathering flow: isLoading, the time-out and kInitializeAdsKey are
// untouched. On an error the stored flags keep their values.
void AdmobConsentController::ShowPrivacyOptionsForm(Completion onComplete) {
    platform::ConsentService::ShowPrivacyOptionsForm(
        OnMainThread(engine::Ref<AdmobConsentController>(this),
                     [onComplete = std::move(onComplete)](AdmobConsentController& c,
                                                         const std::optional<platform::FormError>& error) {
                         if (error) {
                             if (onComplete) onComplete(error->Message);
                             return;
                         }
                         c.CheckPurposeConsent();
                         if (onComplete) onComplete(std::nullopt);
                     }));
}

bool AdmobConsentController::PurposesAllowPersonalizedAds(const std::string& purposes) {
    // Purpose n sits at index n - 1, so the length check protects the read of index 9. For
    // "1111001011" the seven picked characters are all ones and the result is true; the zeros at
    // indexes 4, 5 and 7 are not looked at.
    if (purposes.size() < 10) return false;
    std::string picked;
    for (size_t at : {0u, 1u, 2u, 3u, 6u, 8u, 9u}) picked += purposes[at];
    return picked == "1111111";
}

void AdmobConsentController::CheckPurposeConsent() {
    const std::string purposes = engine::PlayerPrefs::GetString(platform::ConsentService::kPurposeConsentsKey, "");
    const int gdprApplies = engine::PlayerPrefs::GetInt(platform::ConsentService::kGdprAppliesKey, 0);
    engine::Log::Info("PurposeConsents = " + purposes + ", gdprApplies = " + std::to_string(gdprApplies));
    SetFlag(kEurAreaKey, gdprApplies == 1);
    SetFlag(kPersonalizedKey, PurposesAllowPersonalizedAds(purposes));
}
