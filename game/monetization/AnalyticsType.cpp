/*
 * Gives each custom event type the name it is reported under.
 */
#include "game/monetization/AnalyticsType.h"

std::string_view ToString(AnalyticsType type) {
    switch (type) {
        case AnalyticsType::Extras: return "Extras";
        case AnalyticsType::GameData: return "GameData";
    }
    return {};
}
