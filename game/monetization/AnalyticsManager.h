#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/monetization/AdFormat.h"
#include "game/monetization/AdNetwork.h"
#include "game/monetization/AnalyticsType.h"
#include "game/monetization/PlacementSlot.h"
#include "platform/ads/AdmobPaidValue.h"
#include "platform/ads/MaxAdInfo.h"
#include "platform/analytics/AppMetricsAdRevenue.h"

// Turns game and ad events into records for the three analytics services: the app-metrics service
// (custom events, placement events, ad revenue), the Firebase-like event log ("ad_impression") and
// the attribution service (ad revenue). Main thread only: the one text builder is shared.
class AnalyticsManager {
public:
    // Also written to the engine log, after this prefix.
    static inline const char* const kLogPrefix = "Analytics: ";

    // The placement of the ad being shown; "none" until the ads façade first sets it, never reset.
    static inline PlacementSlot PlacementName{"none"};

    // Nothing for empty data; otherwise an event named after `type` with the nested parameters.
    static void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data);
    // "Placements" with {"<format name>":"<PlacementName>"}; the network is not part of it.
    static void ReportPlacementEvent(AdNetwork network, AdFormat format);
    // Nothing for no value. Micros become the currency's units in single precision.
    static void ReportRevenue_Admob(const std::optional<platform::AdmobPaidValue>& value, AdFormat format,
                                    const std::string& adUnit);
    // Nothing for no information.
    static void ReportRevenue_Applovin(const std::optional<platform::MaxAdInfo>& info, AdFormat format);

    // ["A", "B", "C"] -> {"A":{"B":"C"}}; one string alone -> "A" in quotes. Quotes, backslashes and
    // control characters inside the strings are escaped, so the text is always valid JSON.
    static std::string GetJsonFromParams(const std::vector<std::string>& data);
    static platform::AppMetricsAdType GetAdType(AdFormat format);

private:
    static void ReportAppMetricsRevenue(double revenue, AdFormat format, const std::string& network,
                                        const std::string& adUnit);
    static inline std::string stringBuilder;
};
