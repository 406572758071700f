/*
 * Turns custom events, ad placements and paid ad impressions into analytics records. The custom
 * and placement reports build a JSON text in the shared stringBuilder, log it and send it to
 * AppMetrics. The two revenue reports fan one paid impression out to Firebase, when that is ready,
 * then to attribution, and finish in ReportAppMetricsRevenue. PlacementName is read at the moment
 * of reporting, so it must already hold the right placement when an ad's events arrive.
 */
#include "game/monetization/AnalyticsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "game/monetization/FirebaseManager.h"
#include "game/monetization/JsonString.h"
#include "platform/analytics/AppMetrics.h"
#include "platform/analytics/Attribution.h"
#include "platform/analytics/FirebaseAnalytics.h"

namespace {

std::string Lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string UnitName(AdFormat format, const std::string& adUnit) { return std::string(ToString(format)) + "_" + adUnit; }

}  // namespace

// Every string but the last opens an object and becomes its key; the last is the innermost value.
// With three strings the loop writes two opening braces and keys, back() supplies the value, and 3
// - 1 = 2 closing braces balance the text.
std::string AnalyticsManager::GetJsonFromParams(const std::vector<std::string>& data) {
    stringBuilder.clear();
    // This has to come first: back() is undefined on an empty vector, and size() - 1 would wrap
    // round to a huge brace count.
    if (data.empty()) return {};
    for (size_t i = 0; i + 1 < data.size(); ++i) {
        stringBuilder += '{';
        AppendJsonString(stringBuilder, data[i]);
        stringBuilder += ':';
    }
    AppendJsonString(stringBuilder, data.back());
    stringBuilder.append(data.size() - 1, '}');
    return stringBuilder;
}

void AnalyticsManager::ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data) {
    if (data.empty()) return;
    const std::string name(ToString(type));
    const std::string params = GetJsonFromParams(data);
    engine::Log::Info(kLogPrefix + name + " " + params);
    platform::AppMetrics::ReportEvent(name, params);
}

void AnalyticsManager::ReportPlacementEvent(AdNetwork /*network*/, AdFormat format) {
    stringBuilder.clear();
    stringBuilder += '{';
    AppendJsonString(stringBuilder, ToString(format));
    stringBuilder += ':';
    AppendJsonString(stringBuilder, PlacementName.str());
    stringBuilder += '}';
    const std::string params = stringBuilder;
    engine::Log::Info(std::string(kLogPrefix) + "Placements " + params);
    platform::AppMetrics::ReportEvent("Placements", params);
}

// A rewarded interstitial counts as an interstitial here, while app-open and collapsible ads fall
// under Other. The return after the switch catches values outside the listed cases.
platform::AppMetricsAdType AnalyticsManager::GetAdType(AdFormat format) {
    using T = platform::AppMetricsAdType;
    switch (format) {
        case AdFormat::Banner: return T::Banner;
        case AdFormat::MREC: return T::Mrec;
        case AdFormat::Interstitial: return T::Interstitial;
        case AdFormat::Rewarded: return T::Rewarded;
        case AdFormat::NativeAd: return T::Native;
        case AdFormat::RewardedInt: return T::Interstitial;
        case AdFormat::AppOpen:
        case AdFormat::Collapsible: return T::Other;
    }
    return T::Other;
}

void AnalyticsManager::ReportAppMetricsRevenue(double revenue, AdFormat format, const std::string& network,
                                               const std::string& adUnit) {
    platform::AppMetricsAdRevenue r;
    r.Amount = revenue;
    r.Currency = "USD";
    r.AdType = GetAdType(format);
    r.AdNetwork = network;
    r.AdUnitId = adUnit;
    // These three formats alone carry a placement; for the rest the field keeps its default. The
    // name is lowered here but sent as it stands by ReportPlacementEvent, so the two reports can
    // differ in case.
    if (format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::RewardedInt)
        r.AdPlacementName = Lower(PlacementName.str());
    platform::AppMetrics::ReportAdRevenue(r);
}

void AnalyticsManager::ReportRevenue_Admob(const std::optional<platform::AdmobPaidValue>& value, AdFormat format,
                                           const std::string& adUnit) {
    if (!value) return;
    // The amount arrives in millionths: a valueMicros of 12500 becomes about 0.0125.
    const double revenue = static_cast<double>(static_cast<float>(value->valueMicros) / 1000000.0f);
    // The flag is raised once Firebase's dependency check succeeds. An impression paid before that
    // skips this event and is not queued, but still reaches attribution and AppMetrics below.
    if (FirebaseManager::hasInitialized) {
        platform::FirebaseAnalytics::LogEvent(
            "ad_impression", {{"ad_platform", "Admob"},
                              {"ad_source", "Admob_Native"},
                              {"ad_unit_name", UnitName(format, adUnit)},
                              {"ad_format", "Admob_" + std::string(ToString(format))},
                              {"value", revenue},
                              {"currency", value->currencyCode}});
    }
    platform::AttributionAdRevenue attribution("admob_sdk");
    attribution.SetRevenue(revenue, "USD");
    platform::Attribution::TrackAdRevenue(attribution);
    ReportAppMetricsRevenue(revenue, format, "Admob_Native", adUnit);
}

void AnalyticsManager::ReportRevenue_Applovin(const std::optional<platform::MaxAdInfo>& info, AdFormat format) {
    if (!info) return;
    const double revenue = info->revenue;
    // Firebase and attribution get the unit id prefixed with the format name and an underscore,
    // while AppMetrics gets the bare id, since it has a separate field for the ad type.
    const std::string unit = UnitName(format, info->adUnitId);
    if (FirebaseManager::hasInitialized) {
        platform::FirebaseAnalytics::LogEvent("ad_impression",
                                              {{"ad_platform", "AppLovin"},
                                               {"ad_source", info->networkName},
                                               {"ad_unit_name", unit},
                                               {"ad_format", "Applovin_" + std::string(ToString(format))},
                                               {"value", revenue},
                                               {"currency", "USD"}});
    }
    platform::AttributionAdRevenue attribution("applovin_max_sdk");
    attribution.SetRevenue(revenue, "USD");
    attribution.AdRevenueNetwork = info->networkName;
    attribution.AdRevenueUnit = unit;
    platform::Attribution::TrackAdRevenue(attribution);
    ReportAppMetricsRevenue(revenue, format, info->networkName, info->adUnitId);
}
