/*
 * Plays out one ad card per showing: the first call that sees it draws the player's mood, later
 * calls spend that mood on tapping the close control. True goes back to the caller for as long as
 * the card shows, so nothing else takes the finger.
 */
#include "bot/AdWatcher.h"

namespace bot {

bool AdWatcher::CardShown(const BotEyes& eyes) {
    return m_Card.Get(eyes, [](const BotEyes& e) { return e.AnyImagePath("AdCard"); });
}

bool AdWatcher::Act(const BotEyes& eyes, BotHands& hands, std::mt19937_64& rng, float dt) {
    if (!CardShown(eyes)) {
        m_Seen = false;
        return false;
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    if (!m_Seen) {
        m_Seen = true;
        m_For = 0.0f;
        // Below zero means the closing countdown has not started; it starts from m_Patience once
        // the ad is done.
        m_CloseIn = -1.0f;
        if (hands.Holding()) hands.Lift();
        const bool rewarded = eyes.FindButton({"AdCard", "AdClose"}) && !eyes.TextShown("You can close this ad now");
        m_Skip = rewarded && unit(rng) < kSkipChance;
        // One patience serves both ends: 1 to 3 seconds before a skip, or 0.3 to 1.1 before
        // closing.
        m_Patience = m_Skip ? 1.0f + 2.0f * unit(rng) : 0.3f + 0.8f * unit(rng);
    }
    m_For += dt;
    const SeenButton* close = eyes.FindButton({"AdCard", "AdClose"});
    if (!close || hands.Busy()) return true;
    const bool done = eyes.TextShown("Reward earned") || eyes.TextShown("You can close this ad now");
    if (m_Skip && !done) {
        if (m_For >= m_Patience) hands.Tap(close->Centre());
        return true;
    }
    if (!done) return true;
    if (m_CloseIn < 0.0f) m_CloseIn = m_Patience;  // a moment to notice the countdown ended
    m_CloseIn -= dt;
    if (m_CloseIn <= 0.0f) {
        hands.Tap(close->Centre());
        m_CloseIn = 1.0f;  // once more after a while, should the tap have missed
    }
    return true;
}

}  // namespace bot
