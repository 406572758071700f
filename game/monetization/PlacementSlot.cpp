/*
 * Takes over the name, then notes the request from m_Name, because the parameter has been moved
 * from.
 */
#include "game/monetization/PlacementSlot.h"

#include "platform/analytics/AppMetrics.h"

PlacementSlot& PlacementSlot::operator=(std::string name) {
    m_Name = std::move(name);
    platform::AppMetrics::NoteAdRequest(m_Name);
    return *this;
}
