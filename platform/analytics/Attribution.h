#pragma once
#include "platform/analytics/AttributionAdRevenue.h"
#include "platform/analytics/AttributionThirdPartySharing.h"

namespace platform {

// The attribution service: each tracked record is a line of "analytics/attribution.jsonl" in the
// data folder. Main thread only.
class Attribution {
public:
    static void TrackAdRevenue(const AttributionAdRevenue& revenue);
    static void TrackThirdPartySharing(const AttributionThirdPartySharing& sharing);
};

}  // namespace platform
