/*
 * Runs the consent flow against a service whose region, delay and failure each test sets, and
 * checks the completions, the stored flags and whether the wait for the form ends. Region comes
 * before Gather, because Gather sends the request and starts the routine that waits for it. A wait
 * that times out completes with an error, and a later answer still completes again. The last tests
 * reopen the choices from a settings control and follow the new answer to the ad networks.
 */
#include <optional>
#include <string>
#include <vector>

#include "ServicesTest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/monetization/AdmobConsentController.h"
#include "game/monetization/ConsentPreferences.h"
#include "game/monetization/ThreadDispatcher.h"
#include "game/monetization/AdsManager.h"
#include "platform/ads/MaxSdk.h"
#include "platform/consent/ConsentForm.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class Consent : public ServicesTest {
protected:
    Consent() {
        ThreadDispatcher::Initialize();
        controller = GameObject::Create("Consent")->AddComponent<AdmobConsentController>();
    }
    // Replaces all the service's options at once, so a test that names only the region gets no
    // added delay and no failure.
    void Region(platform::ConsentRegion r, float delay = 0.0f, bool fail = false) {
        platform::ConsentServiceOptions o;
        o.region = r;
        o.delaySeconds = delay;
        o.fail = fail;
        platform::ConsentService::Configure(o);
    }
    // Starts a flow as the ads start-up does and waits for it the way it does.
    void Gather(bool debug = false) {
        controller->GatherConsent(debug, false, [this](std::optional<std::string> error) {
            // Success carries no error and is stored as "", so the list's length counts the
            // answers and an entry's text tells whether it was an error.
            completions.push_back(error.value_or(""));
        });
        controller->StartRoutine(Wait());
    }
    // Kept apart from completions, because the wait can end by timeout while the real answer is
    // still to come.
    engine::Routine Wait() {
        co_await controller->WaitForConsentForm();
        waitEnded = true;
    }
    // True only for a stored 1: a key that was never written reads as -1 and counts as not set,
    // just like a stored 0.
    static bool Flag(const char* key) { return PlayerPrefs::GetInt(key, -1) == 1; }

    AdmobConsentController* controller = nullptr;
    std::vector<std::string> completions;
    bool waitEnded = false;
};

TEST_F(Consent, FirstLaunchOutsideTheEeaCompletesAtOnceAndKeepsPersonalisedAds) {
    Region(platform::ConsentRegion::Other);
    Gather();
    Seconds(1.0f);
    ASSERT_EQ(completions, std::vector<std::string>{""});
    EXPECT_TRUE(waitEnded);
    EXPECT_TRUE(AdmobConsentController::isPersonalized());
    EXPECT_FALSE(AdmobConsentController::isEurArea());
    EXPECT_TRUE(controller->CanInitializeAds());
    EXPECT_FALSE(controller->isLoading);
    EXPECT_EQ(controller->ConsentStatusName(), "NotRequired");
}

TEST_F(Consent, AcceptingEverythingInTheEeaMeansPersonalisedAdsInTheEuArea) {
    Region(platform::ConsentRegion::EEA);
    Gather();
    Seconds(1.0f);
    // In this region a form opens and nothing completes until the player answers it.
    EXPECT_TRUE(completions.empty());
    // Once the form has been asked for, the limit is the form's longer one; the timeout tests
    // below see 5 seconds for the service and 10 for the form.
    EXPECT_EQ(controller->duration, AdmobConsentController::kFormDuration);
    ASSERT_TRUE(Tap("Main/Consent"));
    ASSERT_EQ(completions, std::vector<std::string>{""});
    EXPECT_TRUE(Flag(AdmobConsentController::kPersonalizedKey));
    EXPECT_TRUE(Flag(AdmobConsentController::kEurAreaKey));
    EXPECT_TRUE(waitEnded);
    EXPECT_EQ(Count("PurposeConsents = 1111111111, gdprApplies = 1"), 1u);
}

// Purpose n is character n counted from 1, and the seven needed are 1, 2, 3, 4, 7, 9 and 10. In
// "1111001011" the zeros fall at 5, 6 and 8, so consent stands; in "1111110111" the zero falls at
// 7, so it does not. Nine characters leave the 10th purpose without an answer, while fourteen ones
// pass.
TEST_F(Consent, TheSevenPurposesPersonalisedAdsNeedDecide) {
    struct Case {
        const char* purposes;
        bool personalised;
    };
    const Case cases[] = {
        {"1111111111", true},  {"1111001011", true},   // 5, 6 and 8 are not needed
        {"1111110111", false},                          // all but the 7th purpose
        {"111111111", false},                           // nine: too short
        {"", false},           {"0111111111", false}, {"11111111111111", true},
    };
    for (const Case& c : cases) {
        // The strings go straight under the keys the consent service uses, so the check runs
        // without a form.
        PlayerPrefs::SetString(platform::ConsentService::kPurposeConsentsKey, c.purposes);
        PlayerPrefs::SetInt(platform::ConsentService::kGdprAppliesKey, 1);
        controller->CheckPurposeConsent();
        EXPECT_EQ(AdmobConsentController::isPersonalized(), c.personalised) << c.purposes;
        EXPECT_TRUE(AdmobConsentController::isEurArea());
    }
    // Only the GDPR value changes here, which shows that the area flag follows it and not the
    // purposes.
    PlayerPrefs::SetInt(platform::ConsentService::kGdprAppliesKey, 0);
    controller->CheckPurposeConsent();
    EXPECT_FALSE(AdmobConsentController::isEurArea());
}

TEST_F(Consent, ASlowServiceTimesOutAfterFiveSecondsAndItsLateAnswerStillCompletes) {
    Region(platform::ConsentRegion::Other, 7.0f);
    Gather();
    // 4.9 s is inside the five-second limit and 4.9 + 0.3 = 5.2 s is past it. Three more seconds
    // make 8.2 s, past the service's seven, so its answer arrives as a second completion.
    Seconds(4.9f);
    EXPECT_FALSE(waitEnded);
    Seconds(0.3f);
    EXPECT_TRUE(waitEnded);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], "Consent Timeout : Failed to get consent info within 5 seconds.");
    EXPECT_FALSE(Flag(AdmobConsentController::kPersonalizedKey));
    EXPECT_FALSE(Flag(AdmobConsentController::kEurAreaKey));
    // A timeout does not hold the ads back; they may start without an answer.
    EXPECT_TRUE(controller->CanInitializeAds());
    Seconds(3.0f);
    EXPECT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions.back(), "");
}

TEST_F(Consent, AFormLeftOpenTimesOutAfterTenSecondsAndALateAnswerSetsTheFlags) {
    Region(platform::ConsentRegion::EEA);
    Gather();
    Seconds(10.0f);
    EXPECT_FALSE(waitEnded);  // ten seconds from the moment the form was asked for
    Seconds(1.0f);
    ASSERT_TRUE(waitEnded);
    EXPECT_EQ(completions.at(0), "Consent Timeout : Failed to get consent info within 10 seconds.");
    EXPECT_FALSE(Flag(AdmobConsentController::kPersonalizedKey));
    ASSERT_NE(platform::ConsentForm::Current(), nullptr);  // it stays for the player
    ASSERT_TRUE(Tap("Main/Consent"));
    // The first entry is the timeout, the second this late answer, which also turns on the flag
    // that was still off after the timeout.
    EXPECT_EQ(completions.size(), 2u);
    EXPECT_TRUE(Flag(AdmobConsentController::kPersonalizedKey));
    EXPECT_TRUE(Flag(AdmobConsentController::kEurAreaKey));
}

TEST_F(Consent, AServiceErrorCompletesWithItsMessageAndKeepsTheFlags) {
    // Stored beforehand, so the last check can tell a flag that was kept from one that the error
    // cleared.
    PlayerPrefs::SetInt(AdmobConsentController::kPersonalizedKey, 1);
    Region(platform::ConsentRegion::EEA, 0.0f, true);
    Gather();
    Seconds(1.0f);
    ASSERT_EQ(completions.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(completions[0].rfind("Consent UpdateError : ", 0), 0u) << completions[0];
    EXPECT_TRUE(waitEnded);
    EXPECT_TRUE(controller->CanInitializeAds());
    EXPECT_TRUE(Flag(AdmobConsentController::kPersonalizedKey));
}

TEST_F(Consent, TestModeAsksWithTheEeaGeographyAndTheTestDevice) {
    // A plain request here would need no form, so the form that is open at the end comes from the
    // debug geography.
    Region(platform::ConsentRegion::Other);
    Gather(true);
    Seconds(1.0f);
    const auto request = platform::ConsentService::LastRequest();
    ASSERT_TRUE(request && request->ConsentDebugSettings);
    EXPECT_EQ(request->ConsentDebugSettings->DebugGeography, platform::DebugGeography::EEA);
    EXPECT_EQ(request->ConsentDebugSettings->TestDeviceHashedIds, std::vector<std::string>{controller->TestDeviceID});
    ASSERT_EQ(controller->TestDeviceID.size(), 33u);
    EXPECT_EQ(controller->TestDeviceID.back(), '_');
    EXPECT_NE(platform::ConsentForm::Current(), nullptr);
}

// Control is called after Gather has its answer, because whether the settings button shows depends
// on that answer. The controller reaches the control through the façade's ConsentSettings, so all
// the links are set before the build ends.
class PrivacyOptions : public Consent {
protected:
    // The settings control as a settings screen carries it, with the ads façade that knows the
    // consent controller.
    ConsentPreferences* Control() {
        engine.BeginBuild();
        GameObject* ads = GameObject::Create("AdsManager");
        ads->AddComponent<AdsManager>()->ConsentSettings = controller;
        GameObject* screen = GameObject::Create("Settings");
        screen->AddComponent<engine::Canvas>();
        GameObject* loading = GameObject::Create("Loading");
        loading->transform().SetParent(&screen->transform(), false);
        loading->SetActive(false);
        GameObject* row = GameObject::Create("PrivacyOptions");
        row->transform().SetParent(&screen->transform(), false);
        row->AddComponent<engine::Image>()->sizeDelta = {300.0f, 60.0f};
        engine::Button* b = row->AddComponent<engine::Button>();
        b->sizeDelta = {300.0f, 60.0f};
        ConsentPreferences* p = screen->AddComponent<ConsentPreferences>();
        p->SettingsBtn = b;
        p->LoadingPanel = loading;
        engine.EndBuild();
        return p;
    }
};

TEST_F(PrivacyOptions, TheControlIsHiddenWherePrivacyOptionsAreNotRequired) {
    Region(platform::ConsentRegion::Other);
    Gather();
    Seconds(1.0f);
    ConsentPreferences* p = Control();
    Frames(1);
    EXPECT_FALSE(p->SettingsBtn->gameObject().activeSelf());
}

TEST_F(PrivacyOptions, ReopeningTheChoicesStoresTheNewAnswerAndHandsItOn) {
    Region(platform::ConsentRegion::EEA);
    Gather();
    Seconds(1.0f);
    ASSERT_TRUE(Tap("Main/Consent"));
    ConsentPreferences* p = Control();
    Frames(1);
    ASSERT_TRUE(p->SettingsBtn->gameObject().activeSelf());
    ASSERT_TRUE(Tap("Settings/PrivacyOptions"));
    // The loading panel bridges the time between the tap and the player's answer, and goes once
    // the answer is given.
    EXPECT_TRUE(p->LoadingPanel->activeSelf());
    Seconds(1.0f);
    ASSERT_NE(platform::ConsentForm::Current(), nullptr);
    EXPECT_EQ(platform::ConsentForm::Current()->mode(), platform::ConsentForm::Mode::PrivacyOptions);
    // Set to true first, so that the false read below shows a write by the new answer and not a
    // value left from the start.
    platform::MaxSdk::SetHasUserConsent(true);
    ASSERT_TRUE(Tap("Main/DoNotConsent"));
    EXPECT_FALSE(p->LoadingPanel->activeSelf());
    EXPECT_FALSE(AdmobConsentController::isPersonalized());
    EXPECT_TRUE(AdmobConsentController::isEurArea());
    EXPECT_FALSE(platform::MaxSdk::HasUserConsent());  // the new answer reached the networks
    EXPECT_TRUE(p->SettingsBtn->gameObject().activeSelf());
}

}  // namespace
