/*
 * Writes ad revenue and third-party sharing choices as JSON records to an attribution file of
 * their own, with null marking what was not given.
 */
#include "platform/analytics/Attribution.h"

#include "platform/analytics/JsonLinesFile.h"

namespace platform {

namespace {
JsonLinesFile& File() {
    static JsonLinesFile file("analytics/attribution.jsonl");
    return file;
}
// Empty text becomes null, so a reader sees one form for a missing value.
nlohmann::ordered_json TextOrNull(const std::string& s) { return s.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(s); }
}  // namespace

void Attribution::TrackAdRevenue(const AttributionAdRevenue& r) {
    nlohmann::ordered_json f;
    f["source"] = r.Source;
    f["revenue"] = r.Revenue;
    f["currency"] = r.Currency;
    f["network"] = TextOrNull(r.AdRevenueNetwork);
    f["ad_unit"] = TextOrNull(r.AdRevenueUnit);
    f["placement"] = TextOrNull(r.AdRevenuePlacement);
    File().Write("track_ad_revenue", f);
}

void Attribution::TrackThirdPartySharing(const AttributionThirdPartySharing& s) {
    nlohmann::ordered_json f;
    // Three states are kept apart: true, false, and null when no choice was set.
    f["enabled"] = s.IsEnabled ? nlohmann::ordered_json(*s.IsEnabled) : nlohmann::ordered_json();
    // Made an array up front, so having no options gives [] and not null.
    nlohmann::ordered_json options = nlohmann::ordered_json::array();
    for (const auto& o : s.GranularOptions) options.push_back({{"partner", o.Partner}, {"key", o.Key}, {"value", o.Value}});
    f["granular_options"] = options;
    File().Write("track_third_party_sharing", f);
}

}  // namespace platform
