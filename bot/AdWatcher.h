#pragma once
#include <random>

#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "bot/PerLook.h"

namespace bot {

// What a person does when a full-screen ad covers the screen: a rewarded one is mostly watched to
// its end and now and then skipped early (then it pays nothing); any other is closed once its close
// control works.
class AdWatcher {
public:
    // True while an ad card is on the screen: nothing else is played then.
    bool Act(const BotEyes& eyes, BotHands& hands, std::mt19937_64& rng, float dt);

    // Chance that a rewarded ad is skipped before its end.
    static constexpr float kSkipChance = 0.12f;

private:
    // Whether an ad card shows, worked out once a look: asked every frame.
    bool CardShown(const BotEyes& eyes);

    PerLook<bool> m_Card;
    bool m_Seen = false;
    bool m_Skip = false;
    float m_For = 0.0f;
    float m_Patience = 0.0f;  // how long it watches before skipping, or waits before closing
    float m_CloseIn = -1.0f;
};

}  // namespace bot
