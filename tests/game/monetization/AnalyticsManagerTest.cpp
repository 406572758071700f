/*
 * Checks what the analytics layer writes, from the JSON text of one event to the revenue records
 * of three services. The tests call static AnalyticsManager and FirebaseManager functions and read
 * back the lines left in metrics.jsonl, firebase.jsonl and attribution.jsonl in a temporary
 * folder. The placement name and the Firebase state are static and can outlive a test, so tests
 * that depend on them set them first or skip. Firebase checks its dependencies on a worker thread,
 * so both start helpers wait for that check before a test reports revenue.
 */
#include "game/monetization/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "AnalyticsFolder.h"
#include "engine/core/Engine.h"
#include "engine/store/PlayerPrefs.h"
#include "game/monetization/FirebaseManager.h"
#include "platform/analytics/FirebaseAnalytics.h"
#include "platform/analytics/FirebaseApp.h"
#include "platform/consent/ConsentTypes.h"

namespace {

// One step at 60 frames per second, for the frame that StartFirebase runs after the dependency
// check.
constexpr float kFrame = 1.0f / 60.0f;

// A list of strings and the exact text expected for it. The last string is the innermost value and
// those before it are keys, from the outside in.
struct JsonCase {
    std::vector<std::string> data;
    std::string json;
};

TEST(AnalyticsJson, NestsEveryStringButTheLastAndEscapesWhatJsonNeeds) {
    const std::vector<JsonCase> cases = {
        {{"Monetization", "InternetPopup", "Show"}, R"({"Monetization":{"InternetPopup":"Show"}})"},
        {{"Monetization", "PersonalizedAds", "True", "Obtained"}, R"({"Monetization":{"PersonalizedAds":{"True":"Obtained"}}})"},
        {{"Rate", "4"}, R"({"Rate":"4"})"},
        {{"Alone"}, R"("Alone")"},
        {{}, ""},
        {{"Say \"hi\"", "C:\\dir"}, R"({"Say \"hi\"":"C:\\dir"})"},
        {{"line\nbreak", std::string("nul\0x", 5)}, R"({"line\nbreak":"nul\u0000x"})"},
        {{"Kitchen", "Lvl 3", "Start"}, R"({"Kitchen":{"Lvl 3":"Start"}})"},
        {{"Küche", "é"}, "{\"Küche\":\"é\"}"},
    };
    for (const JsonCase& c : cases) {
        const std::string json = AnalyticsManager::GetJsonFromParams(c.data);
        EXPECT_EQ(json, c.json);
        // Empty text is the right result for an empty list but is not valid JSON, so the syntax
        // check is left out for it.
        if (!json.empty()) {
            EXPECT_TRUE(nlohmann::json::accept(json)) << json;
        }
    }
}

class Analytics : public ::testing::Test {
protected:
    // Declared before the engine so that the data folder is open before the engine starts and
    // closes after it has gone.
    AnalyticsFolder folder;
    engine::Engine engine;
};

TEST_F(Analytics, CustomEventsGoToTheMetricsFileWithTheirExactText) {
    // Moves the clock to 0.5 s, which is the value expected in the "t" field below.
    engine.Frame(0.5f);
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {"Progression", "Lvl_2", "Complete"});
    // Leaves no line behind, so lines[1] below belongs to the third call.
    AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {});
    AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Rate", "a\"b"});
    const auto lines = folder.Lines("analytics/metrics.jsonl");
    ASSERT_EQ(lines.size(), 2u) << "empty data sends nothing";
    EXPECT_DOUBLE_EQ(lines[0]["t"].get<double>(), 0.5);
    EXPECT_EQ(lines[0]["call"], "report_event");
    EXPECT_EQ(lines[0]["name"], "GameData");
    EXPECT_EQ(lines[0]["params"], R"({"Progression":{"Lvl_2":"Complete"}})");
    EXPECT_EQ(lines[1]["name"], "Extras");
    // "params" is a string that itself holds JSON, so it needs a second parse after the line's
    // own. The quote in a"b must survive both levels of escaping.
    EXPECT_EQ(nlohmann::json::parse(lines[1]["params"].get<std::string>())["Rate"], "a\"b");
}

TEST_F(Analytics, PlacementEventCarriesNoneBeforeAnyRequestThenTheCurrentPlacement) {
    // The placement is static and keeps the last value assigned in the process, so "none" can be
    // seen only before the first assignment.
    if (!(AnalyticsManager::PlacementName == "none"))
        GTEST_SKIP() << "an earlier test in this process asked for an ad; ctest runs each test alone";
    AnalyticsManager::ReportPlacementEvent(AdNetwork::Admob, AdFormat::Rewarded);
    // Assigning the placement is not a plain store: it also writes an "ad_request" line, which is
    // counted below.
    AnalyticsManager::PlacementName = "GamePlay_Pause";
    AnalyticsManager::ReportPlacementEvent(AdNetwork::Applovin, AdFormat::Interstitial);
    AnalyticsManager::PlacementName = "My \"Button\"";
    AnalyticsManager::ReportPlacementEvent(AdNetwork::Applovin, AdFormat::RewardedInt);
    // The stored name keeps its plain quotes; escaping happens only in the JSON that is written.
    EXPECT_EQ(AnalyticsManager::PlacementName, "My \"Button\"");
    // Three events but two requests, because the first event was reported before any placement had
    // been assigned.
    const auto requests = folder.Lines("analytics/metrics.jsonl", "ad_request");
    ASSERT_EQ(requests.size(), 2u) << "each placement set is one request";
    EXPECT_EQ(requests[0]["placement"], "GamePlay_Pause");
    const auto lines = folder.Lines("analytics/metrics.jsonl", "report_event");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "Placements");
    EXPECT_EQ(lines[0]["params"], R"({"Rewarded":"none"})");
    EXPECT_EQ(lines[1]["params"], R"({"Interstitial":"GamePlay_Pause"})");
    EXPECT_EQ(lines[2]["params"], R"({"RewardedInt":"My \"Button\""})");
}

// Waits (on real time, for the worker thread) until the Firebase-like service is on.
void StartFirebase(engine::Engine& engine) {
    // The order matters: Initialize sets off the check, the wait lets the worker finish, and a
    // frame run before that would have no result to act on.
    FirebaseManager::Initialize();
    platform::FirebaseApp::WaitForPendingCheck();
    engine.Frame(kFrame);
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but
    // carries on.
    ASSERT_TRUE(FirebaseManager::hasInitialized);
}

TEST_F(Analytics, AdmobRevenueInMicrosReachesAllThreeServicesInSinglePrecision) {
    StartFirebase(engine);
    AnalyticsManager::PlacementName = "GamePlay_DoubleCoins";
    AnalyticsManager::ReportRevenue_Admob(platform::AdmobPaidValue{1500, "EUR"}, AdFormat::Rewarded, "ca-rewarded");
    // Reported after a valid value on purpose: the counts of one in each of the three files below
    // show that a missing value adds no record anywhere.
    AnalyticsManager::ReportRevenue_Admob(std::nullopt, AdFormat::Rewarded, "ca-rewarded");
    const double expected = static_cast<double>(1500.0f / 1000000.0f);
    // Guards the expected value itself. The float error is near 1.3e-11, well inside the
    // tolerance, while a wrong divisor would fall far outside it.
    ASSERT_NEAR(expected, 0.0015, 1e-9);

    const auto fb = folder.Lines("analytics/firebase.jsonl");
    ASSERT_EQ(fb.size(), 1u) << "no value: nothing";
    EXPECT_EQ(fb[0]["name"], "ad_impression");
    std::vector<std::string> keys;
    // The plain json type sorts its keys, which would hide the order in the file. Parsing the raw
    // line as ordered_json keeps the keys as they were written.
    const auto ordered = nlohmann::ordered_json::parse(folder.TextLines("analytics/firebase.jsonl")[0]);
    for (const auto& [key, value] : ordered["params"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(fb[0]["params"]["ad_platform"], "Admob");
    EXPECT_EQ(fb[0]["params"]["ad_source"], "Admob_Native");
    // The unit name is the format, an underscore and the unit id, whereas the metrics record
    // further down carries the bare id.
    EXPECT_EQ(fb[0]["params"]["ad_unit_name"], "Rewarded_ca-rewarded");
    EXPECT_EQ(fb[0]["params"]["ad_format"], "Admob_Rewarded");
    EXPECT_EQ(fb[0]["params"]["value"].get<double>(), expected);
    EXPECT_EQ(fb[0]["params"]["currency"], "EUR");

    const auto at = folder.Lines("analytics/attribution.jsonl");
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0]["source"], "admob_sdk");
    EXPECT_EQ(at[0]["revenue"].get<double>(), expected);
    EXPECT_EQ(at[0]["currency"], "USD");

    const auto mt = folder.Lines("analytics/metrics.jsonl", "report_ad_revenue");
    ASSERT_EQ(mt.size(), 1u);
    EXPECT_EQ(mt[0]["call"], "report_ad_revenue");
    EXPECT_EQ(mt[0]["revenue"].get<double>(), expected);
    EXPECT_EQ(mt[0]["currency"], "USD");
    EXPECT_EQ(mt[0]["ad_type"], "rewarded");
    EXPECT_EQ(mt[0]["network"], "Admob_Native");
    EXPECT_EQ(mt[0]["ad_unit"], "ca-rewarded");
    // Lower case in the revenue record, although the placement was assigned as
    // "GamePlay_DoubleCoins".
    EXPECT_EQ(mt[0]["placement"], "gameplay_doublecoins");
}

// Firebase that found its dependencies missing: revenue reaches only the other two services.
void StartFirebaseWithoutDependencies() {
    // The status must be set before Initialize and put back only after the wait; restored earlier,
    // the worker could still read Available. It is global, so leaving it changed would affect
    // later Firebase starts.
    platform::FirebaseApp::SetDependencyStatus(platform::DependencyStatus::UnavailableMissing);
    FirebaseManager::Initialize();
    platform::FirebaseApp::WaitForPendingCheck();
    platform::FirebaseApp::SetDependencyStatus(platform::DependencyStatus::Available);
}

TEST_F(Analytics, AppOpenRevenueIsTypeOtherWithoutPlacement) {
    StartFirebaseWithoutDependencies();
    // Set on purpose: the null placement expected below then shows that app-open revenue leaves it
    // out, not that none was known.
    AnalyticsManager::PlacementName = "GamePlay_Pause";
    platform::MaxAdInfo info;
    info.adUnitId = "max-appopen";
    info.networkName = "AppLovin_Exchange";
    info.revenue = 0.0042;
    AnalyticsManager::ReportRevenue_Applovin(info, AdFormat::AppOpen);
    AnalyticsManager::ReportRevenue_Applovin(std::nullopt, AdFormat::AppOpen);

    EXPECT_TRUE(folder.Lines("analytics/firebase.jsonl").empty()) << "Firebase is off: no ad_impression";
    // Filtered by call, because assigning the placement above has put an "ad_request" line into
    // the same file.
    const auto mt = folder.Lines("analytics/metrics.jsonl", "report_ad_revenue");
    ASSERT_EQ(mt.size(), 1u);
    EXPECT_EQ(mt[0]["ad_type"], "other");
    EXPECT_TRUE(mt[0]["placement"].is_null());
    EXPECT_EQ(mt[0]["network"], "AppLovin_Exchange");
    EXPECT_EQ(mt[0]["ad_unit"], "max-appopen");
    // The AppLovin revenue must arrive as the unchanged double; passing it through float would
    // break this exact comparison, unlike the AdMob path, which expects single precision.
    EXPECT_EQ(mt[0]["revenue"].get<double>(), 0.0042);
    const auto at = folder.Lines("analytics/attribution.jsonl");
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0]["source"], "applovin_max_sdk");
    EXPECT_EQ(at[0]["network"], "AppLovin_Exchange");
    // The attribution record puts the format in front of the unit id, while the metrics record
    // holds the id alone.
    EXPECT_EQ(at[0]["ad_unit"], "AppOpen_max-appopen");
}

TEST(AnalyticsAdType, FollowsTheFormat) {
    using T = platform::AppMetricsAdType;
    // RewardedInt counts as an interstitial, not as a rewarded ad. AppOpen and Collapsible have no
    // type of their own here and become Other, as does 42, which stands for a value outside the
    // listed formats.
    const std::vector<std::pair<AdFormat, T>> cases = {
        {AdFormat::Banner, T::Banner},          {AdFormat::MREC, T::Mrec},       {AdFormat::Interstitial, T::Interstitial},
        {AdFormat::Rewarded, T::Rewarded},      {AdFormat::AppOpen, T::Other},   {AdFormat::NativeAd, T::Native},
        {AdFormat::RewardedInt, T::Interstitial}, {AdFormat::Collapsible, T::Other}, {static_cast<AdFormat>(42), T::Other},
    };
    for (const auto& [format, type] : cases) EXPECT_EQ(AnalyticsManager::GetAdType(format), type) << static_cast<int>(format);
}

TEST_F(Analytics, FirebaseStaysOffWhenItsDependenciesAreMissing) {
    // Firebase is first brought up properly, so the false flag below proves that the second check
    // switched it off and not that it had never been on.
    StartFirebase(engine);
    StartFirebaseWithoutDependencies();
    EXPECT_FALSE(FirebaseManager::hasInitialized);
    AnalyticsManager::ReportRevenue_Admob(platform::AdmobPaidValue{2000, "USD"}, AdFormat::Banner, "ca-banner");
    EXPECT_TRUE(folder.Lines("analytics/firebase.jsonl").empty());
    EXPECT_EQ(folder.Lines("analytics/attribution.jsonl").size(), 1u);
    // The count needs no filter by call, since this test assigns no placement and so writes no
    // "ad_request" line.
    EXPECT_EQ(folder.Lines("analytics/metrics.jsonl").size(), 1u);
}

// The consent service's status and the analytics service's are two enums that one program holds.
static_assert(!std::is_same_v<platform::ConsentStatus, platform::analytics::ConsentStatus>);

TEST_F(Analytics, ConsentFollowsThePersonalisedFlag) {
    engine::PlayerPrefs::SetInt("UMP_isPersonalized", 0);
    // The flag is read at each call, so changing the preference has no effect on the records until
    // this runs again.
    FirebaseManager::UpdateConsentStatus();
    engine::PlayerPrefs::SetInt("UMP_isPersonalized", 1);
    FirebaseManager::UpdateConsentStatus();
    const auto fb = folder.Lines("analytics/firebase.jsonl");
    ASSERT_EQ(fb.size(), 2u);
    EXPECT_EQ(fb[0]["call"], "set_consent");
    // Compared as parsed JSON, so the order of the four keys does not matter, but an extra or
    // missing key fails.
    EXPECT_EQ(fb[0]["consent"], nlohmann::json::parse(R"({"ad_storage":"denied","analytics_storage":"denied",)"
                                                      R"("ad_user_data":"denied","ad_personalization":"denied"})"));
    for (const auto& [k, v] : fb[1]["consent"].items()) EXPECT_EQ(v, "granted") << k;
}

}  // namespace
