#pragma once
#include <string>
#include <vector>

#include "game/monetization/AnalyticsType.h"

// Where the game reports its analytics events. Until the analytics services are wired in,
// events go to the engine log as "Analytics: <type> <parameters>".
class AnalyticsManager {
public:
    static inline const char* const kLogPrefix = "Analytics: ";

    // Nothing for empty data; otherwise an event named after `type` with the nested parameters.
    static void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data);
    // ["A", "B", "C"] -> {"A":{"B":"C"}}; one string alone -> "A" in quotes.
    static std::string GetJsonFromParams(const std::vector<std::string>& data);
};
