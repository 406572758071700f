#include "game/monetization/AnalyticsManager.h"

#include "engine/log/Log.h"

std::string AnalyticsManager::GetJsonFromParams(const std::vector<std::string>& data) {
    if (data.empty()) return {};
    std::string out;
    for (size_t i = 0; i + 1 < data.size(); ++i) out += "{\"" + data[i] + "\":";
    out += "\"" + data.back() + "\"";
    for (size_t i = 0; i + 1 < data.size(); ++i) out += "}";
    return out;
}

void AnalyticsManager::ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data) {
    if (data.empty()) return;
    engine::Log::Info(std::string(kLogPrefix) + std::string(ToString(type)) + " " + GetJsonFromParams(data));
}
