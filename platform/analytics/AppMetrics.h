#pragma once
#include <string_view>

#include "platform/analytics/AppMetricsAdRevenue.h"

namespace platform {

// The app-metrics service: custom events with JSON parameters, ad revenue and error reports, each
// a line of "analytics/metrics.jsonl" in the data folder. Main thread only (the lines carry the
// engine's clock).
class AppMetrics {
public:
    // `jsonParams` is kept as the exact text it was given.
    static void ReportEvent(std::string_view name, std::string_view jsonParams);
    static void ReportAdRevenue(const AppMetricsAdRevenue& revenue);
    static void ReportError(std::string_view condition, std::string_view message);
    // Not a record of the real service: a local note that the game asked for an ad at `placement`,
    // so a summary can set requests against impressions.
    static void NoteAdRequest(std::string_view placement);
};

}  // namespace platform
