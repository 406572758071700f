/*
 * Polls reachability on unscaled time and calls back on a change. Since status starts as true, an
 * offline first reading is reported and an online one is not.
 */
#include "game/monetization/CheckInternetOverTime.h"

#include "engine/time/Time.h"
#include "game/monetization/AdConstants.h"

void CheckInternetOverTime::Update() {
    timer += engine::Time::unscaledDeltaTime();
    if (timer <= 1.0f) return;
    timer = 0.0f;
    const bool online = AdConstants::InternetAvailable();
    if (online == status) return;
    status = online;
    if (statusChanged) statusChanged(online);
}
