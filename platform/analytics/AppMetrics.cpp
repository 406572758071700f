/*
 * Turns each report into one JSON object and writes it, under a record name, to a shared metrics
 * file. The ordered JSON type keeps the fields in the order they are assigned.
 */
#include "platform/analytics/AppMetrics.h"

#include "platform/analytics/JsonLinesFile.h"

namespace platform {

namespace {
JsonLinesFile& File() {
    // Constructed at the first report and shared by all later ones.
    static JsonLinesFile file("analytics/metrics.jsonl");
    return file;
}
}  // namespace

const char* ToString(AppMetricsAdType type) {
    switch (type) {
        case AppMetricsAdType::Native: return "native";
        case AppMetricsAdType::Banner: return "banner";
        case AppMetricsAdType::Rewarded: return "rewarded";
        case AppMetricsAdType::Interstitial: return "interstitial";
        case AppMetricsAdType::Mrec: return "mrec";
        case AppMetricsAdType::Other: return "other";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "other";
}

void AppMetrics::ReportEvent(std::string_view name, std::string_view jsonParams) {
    nlohmann::ordered_json f;
    f["name"] = name;
    // Stored as a JSON string, not parsed: {"a":1} becomes text with escaped quotes, and malformed
    // input is kept too.
    f["params"] = jsonParams;
    File().Write("report_event", f);
}

void AppMetrics::ReportAdRevenue(const AppMetricsAdRevenue& r) {
    nlohmann::ordered_json f;
    f["revenue"] = r.Amount;
    f["currency"] = r.Currency;
    f["ad_type"] = ToString(r.AdType);
    f["network"] = r.AdNetwork;
    f["ad_unit"] = r.AdUnitId;
    // A missing placement is written as null, while a present but empty one stays an empty string.
    f["placement"] = r.AdPlacementName ? nlohmann::ordered_json(*r.AdPlacementName) : nlohmann::ordered_json();
    File().Write("report_ad_revenue", f);
}

void AppMetrics::NoteAdRequest(std::string_view placement) {
    nlohmann::ordered_json f;
    f["placement"] = placement;
    File().Write("ad_request", f);
}

void AppMetrics::ReportError(std::string_view condition, std::string_view message) {
    nlohmann::ordered_json f;
    f["condition"] = condition;
    f["message"] = message;
    File().Write("report_error", f);
}

}  // namespace platform
