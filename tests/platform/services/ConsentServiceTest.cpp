/*
 * Plays the consent flow on simulated time: configure a region, request an update, show the form,
 * tap a button, then compare the status and the stored preferences. Answers arrive through
 * callbacks and are collected in an Answer, while the fixture's Seconds moves the engine clock
 * past the service's latencies. An update has to be answered before a form is asked for, because
 * the update decides whether one is required. Service state and preferences are static, and the
 * fixture clears both around a test.
 */
#include <atomic>
#include <optional>
#include <thread>

#include "ServiceFixture.h"
#include "platform/consent/ConsentForm.h"

using platform::ConsentService;
using platform::ConsentStatus;

namespace {

// Collects one callback. It can be written on a worker thread, so came is atomic and set last:
// whoever sees it true also sees error and thread. The callback keeps a pointer to this object,
// which must therefore outlive the request.
struct Answer {
    std::atomic<bool> came{false};
    std::optional<platform::FormError> error;
    std::thread::id thread;
    platform::ConsentCallback Callback() {
        return [this](std::optional<platform::FormError> e) {
            error = std::move(e);
            thread = std::this_thread::get_id();
            came = true;
        };
    }
};

class Consent : public ServiceFixture {
protected:
    // Configure takes the whole set of options, so a call without delay and fail also sets those
    // two back to 0 and false.
    void Region(platform::ConsentRegion r, float delay = 0.0f, bool fail = false) {
        platform::ConsentServiceOptions o;
        o.region = r;
        o.delaySeconds = delay;
        o.fail = fail;
        ConsentService::Configure(o);
    }
    // Runs 0.1 s past the latency, which is enough only while the configured delay is 0; the delay
    // test makes its request directly for that reason.
    void Update(Answer& a, platform::ConsentRequestParameters p = {}) {
        ConsentService::RequestConsentInfoUpdate(p, a.Callback());
        Seconds(ConsentService::kUpdateLatency + 0.1f);
    }
};

TEST_F(Consent, OutsideTheEeaNothingIsRequiredAndTheAnswerComesOnAWorkerThread) {
    Region(platform::ConsentRegion::Other);
    Answer a;
    Update(a);
    ASSERT_TRUE(a.came);
    EXPECT_FALSE(a.error);
    EXPECT_NE(a.thread, std::this_thread::get_id());
    EXPECT_EQ(ConsentService::GetConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_TRUE(ConsentService::CanRequestAds());
    EXPECT_EQ(ConsentService::GetPrivacyOptionsRequirementStatus(), platform::PrivacyOptionsRequirementStatus::NotRequired);
    // The fallback of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ConsentService::kGdprAppliesKey, -1), 0);
}

TEST_F(Consent, InTheEeaTheFormAsksAndItsAnswerIsStoredAndRememberedByTheNextLaunch) {
    Region(platform::ConsentRegion::EEA);
    Answer a;
    Update(a);
    ASSERT_TRUE(a.came);
    EXPECT_EQ(ConsentService::GetConsentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(ConsentService::CanRequestAds());

    Answer shown;
    ConsentService::LoadAndShowConsentFormIfRequired(shown.Callback());
    Seconds(ConsentService::kFormLatency + 0.1f);
    ASSERT_NE(platform::ConsentForm::Current(), nullptr);
    EXPECT_FALSE(shown.came);  // the form waits for the player
    ASSERT_TRUE(Tap("Main/Consent"));
    ASSERT_TRUE(shown.came);
    EXPECT_FALSE(shown.error);
    // One character stands for one purpose, so accepting everything stores ten ones.
    EXPECT_EQ(engine::PlayerPrefs::GetString(ConsentService::kPurposeConsentsKey), "1111111111");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ConsentService::kGdprAppliesKey), 1);
    EXPECT_TRUE(ConsentService::CanRequestAds());
    Frames(1);
    EXPECT_EQ(platform::ConsentForm::Current(), nullptr);

    // Next launch, no region on the command line: the service remembers both.
    ConsentService::ResetForTests();
    // Empty options leave the region open, so the EEA checked next can only come from what was
    // stored before the reset.
    ConsentService::Configure({});
    EXPECT_EQ(ConsentService::Region(), platform::ConsentRegion::EEA);
    Answer again;
    Update(again);
    EXPECT_EQ(ConsentService::GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(ConsentService::GetPrivacyOptionsRequirementStatus(), platform::PrivacyOptionsRequirementStatus::Required);
}

// Runs three ways through the form. Purpose N is character N - 1 of the stored string: tapping
// Purpose1 and Purpose7 sets characters 0 and 6, which gives 1000001000. AcceptAll overrides
// single choices, so Purpose2 alone still ends as ten ones.
TEST_F(Consent, ChosenPurposesAndRejectionAreWrittenAsTheyWereAnswered) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;
        const char* purposes;
    };
    const Case cases[] = {
        {"reject", {"Main/DoNotConsent"}, "0000000000"},
        {"choose 1 and 7", {"Main/ManageOptions", "Purpose1", "Purpose7", "ConfirmChoices"}, "1000001000"},
        {"accept from the choices", {"Main/ManageOptions", "Purpose2", "AcceptAll"}, "1111111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stored answer would turn the status to Obtained, as the launch test shows, and the
        // next case would get no form to tap. The store is emptied before the reset so that
        // nothing old can be read back.
        engine::PlayerPrefs::DeleteAll();
        ConsentService::ResetForTests();
        Region(platform::ConsentRegion::EEA);
        Answer a;
        Update(a);
        Answer shown;
        ConsentService::LoadAndShowConsentFormIfRequired(shown.Callback());
        Seconds(ConsentService::kFormLatency + 0.1f);
        for (const auto& t : c.taps) ASSERT_TRUE(Tap(t)) << t;
        ASSERT_TRUE(shown.came);
        EXPECT_EQ(engine::PlayerPrefs::GetString(ConsentService::kPurposeConsentsKey), c.purposes);
        Frames(1);
    }
}

TEST_F(Consent, DebugGeographyAndUnderAgeAreHonouredAndTheRequestIsKept) {
    Region(platform::ConsentRegion::Other);
    platform::ConsentRequestParameters p;
    // The debug geography has to win over the configured region, which is Other here and would
    // give NotRequired.
    p.ConsentDebugSettings = platform::ConsentDebugSettings{platform::DebugGeography::EEA, {"ABC_"}};
    Answer a;
    Update(a, p);
    EXPECT_EQ(ConsentService::GetConsentStatus(), ConsentStatus::Required);
    ASSERT_TRUE(ConsentService::LastRequest());
    EXPECT_EQ(ConsentService::LastRequest()->ConsentDebugSettings->TestDeviceHashedIds.at(0), "ABC_");

    // A child gets no consent form.
    platform::ConsentRequestParameters child;
    child.TagForUnderAgeOfConsent = true;
    Region(platform::ConsentRegion::EEA);
    Answer b;
    Update(b, child);
    EXPECT_EQ(ConsentService::GetConsentStatus(), ConsentStatus::NotRequired);
}

TEST_F(Consent, DelayIsCountedOnTheEngineClockAndFailureAnswersWithAnError) {
    Region(platform::ConsentRegion::Other, 3.0f);
    Answer a;
    ConsentService::RequestConsentInfoUpdate({}, a.Callback());
    // With a delay of 3 s the answer is still open at 3.0 s, because the update latency is not
    // over yet. The next 0.6 s bring the clock to 3.6 s, past both.
    Seconds(3.0f);
    EXPECT_FALSE(a.came);
    Seconds(0.6f);
    EXPECT_TRUE(a.came);

    Region(platform::ConsentRegion::Other, 0.0f, true);
    Answer f;
    Update(f);
    ASSERT_TRUE(f.came);
    ASSERT_TRUE(f.error);
    EXPECT_FALSE(f.error->Message.empty());
}

TEST_F(Consent, PrivacyOptionsOpenOnlyWhereRequiredAndStartFromTheLastAnswer) {
    Region(platform::ConsentRegion::Other);
    Answer a;
    Update(a);
    // Where no options are required the callback still comes, within two frames and with an error,
    // so a caller is not left waiting.
    Answer none;
    ConsentService::ShowPrivacyOptionsForm(none.Callback());
    Frames(2);
    ASSERT_TRUE(none.came);
    EXPECT_TRUE(none.error);

    // Only the first purpose is granted. The form counts from 0, so purpose(0) must start on and
    // purpose(1) off.
    engine::PlayerPrefs::SetString(ConsentService::kPurposeConsentsKey, "1000000000");
    Region(platform::ConsentRegion::EEA);
    Answer b;
    // The status still says NotRequired from the first update; without this second one the options
    // form would be refused again.
    Update(b);
    Answer options;
    ConsentService::ShowPrivacyOptionsForm(options.Callback());
    Seconds(ConsentService::kFormLatency + 0.1f);
    platform::ConsentForm* form = platform::ConsentForm::Current();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->mode(), platform::ConsentForm::Mode::PrivacyOptions);
    EXPECT_TRUE(form->purpose(0));
    EXPECT_FALSE(form->purpose(1));
    ASSERT_TRUE(Tap("Main/DoNotConsent"));
    ASSERT_TRUE(options.came);
    EXPECT_EQ(engine::PlayerPrefs::GetString(ConsentService::kPurposeConsentsKey), "0000000000");
}

}  // namespace
