/*
 * Answers the popups that can lie over the game. Act finds the topmost known prompt, gives it a
 * reading pause, and then lets that prompt's handler queue its taps; it returns true for as long
 * as a prompt is up, even while it only waits. The timer and the decision flags belong to one
 * showing of a prompt and are reset when the prompt found changes. Handlers space their taps
 * through m_Pause.
 */
#include "bot/PromptAnswerer.h"

#include <string>

namespace bot {

float PromptAnswerer::Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(*m_Rng); }

PromptAnswerer::Prompt PromptAnswerer::Which(const BotEyes& eyes) {
    return m_Which.Get(eyes, Find);
}

PromptAnswerer::Prompt PromptAnswerer::Find(const BotEyes& eyes) {
    // Topmost first: what lies on top takes the touches.
    if (eyes.AnyPath("StoreReview/")) return Prompt::Review;
    if (eyes.AnyPath("ConsentForm/")) return Prompt::Consent;
    if (eyes.AnyPath("InternetPanel/")) return Prompt::NoInternet;
    if (eyes.AnyPath("RatingPopup/")) return Prompt::Rating;
    if (eyes.AnyPath("SaveWarning/")) return Prompt::SaveWarning;
    return Prompt::None;
}

bool PromptAnswerer::Act(BotEyes& eyes, BotHands& hands, std::mt19937_64& rng, float dt) {
    m_Rng = &rng;
    const Prompt now = Which(eyes);
    // Prompt::None counts as a change too, so a prompt that goes away and comes back is read and
    // decided afresh.
    if (now != m_Last) {
        m_Last = now;
        m_For = 0.0f;
        m_Decided = false;
        m_Choosing = -1;
        m_Submit = false;
        // Reading it first.
        m_Pause = now == Prompt::None ? 0.0f : Uniform(0.8f, 2.0f);
    }
    if (now == Prompt::None) return false;
    m_For += dt;
    // A finger held down from play would get in the way of the taps. Lift ends the hold at once,
    // so it is queued once and not on every call.
    if (hands.Holding()) hands.Lift();
    if (m_Pause > 0.0f) {
        m_Pause -= dt;
        return true;
    }
    switch (now) {
        case Prompt::Consent: OnConsent(eyes, hands); break;
        case Prompt::Rating: OnRating(eyes, hands); break;
        case Prompt::Review: OnReview(eyes, hands); break;
        case Prompt::NoInternet: OnNoInternet(eyes, hands); break;
        case Prompt::SaveWarning: TapButton(eyes, hands, {"SaveWarning", "OkBtn"}, 0.5f, 1.0f); break;
        case Prompt::None: break;
    }
    return true;
}

bool PromptAnswerer::TapButton(const BotEyes& eyes, BotHands& hands, std::initializer_list<const char*> words,
                               float minWait, float maxWait) {
    const SeenButton* b = eyes.FindButton(words);
    // The pause is left alone when the button is missing, and the result lets the caller fall back
    // to another answer.
    if (!b) return false;
    hands.Tap(b->Centre());
    m_Pause = Uniform(minWait, maxWait);
    return true;
}

void PromptAnswerer::OnConsent(const BotEyes& eyes, BotHands& hands) {
    if (m_Choosing >= 0) {
        // Picking purposes one by one, then confirming.
        if (m_Choosing == 0) {
            TapButton(eyes, hands, {"ConsentForm", "ConfirmChoices"}, 0.5f, 1.0f);
            return;
        }
        // Counts down even if no button is found. Starting from 3, three turns try a random
        // purpose, possibly the same one twice, and the fourth confirms. Matching the end of the
        // path keeps "Purpose1" from hitting "Purpose10".
        --m_Choosing;
        const int purpose = 1 + static_cast<int>((*m_Rng)() % 10);
        const std::string name = "Purpose" + std::to_string(purpose);
        for (const SeenButton& b : eyes.Buttons())
            if (b.path.size() >= name.size() && b.path.compare(b.path.size() - name.size(), name.size(), name) == 0) {
                hands.Tap(b.Centre());
                m_Pause = Uniform(0.3f, 0.8f);
                return;
            }
        return;
    }
    if (m_Decided) {
        // The page did not change yet; try again in a moment.
        if (m_For > 6.0f) m_Decided = false;
        return;
    }
    m_Decided = true;
    const float r = Uniform(0.0f, 1.0f);
    // Consents in 75 percent of draws, refuses in 15 and opens the options in 10: a draw of 0.8
    // refuses, 0.93 opens them.
    if (r < 0.75f) {
        TapButton(eyes, hands, {"ConsentForm", "Main/Consent"}, 0.5f, 1.0f);
    } else if (r < 0.9f) {
        TapButton(eyes, hands, {"ConsentForm", "DoNotConsent"}, 0.5f, 1.0f);
    } else if (TapButton(eyes, hands, {"ConsentForm", "ManageOptions"}, 0.6f, 1.2f)) {
        m_Choosing = 1 + static_cast<int>((*m_Rng)() % 6);
    }
}

void PromptAnswerer::OnRating(const BotEyes& eyes, BotHands& hands) {
    if (m_Decided) return;  // the popup goes by itself a moment after the tap
    m_Decided = true;
    // Mostly high, now and then low, as people rate.
    const float r = Uniform(0.0f, 1.0f);
    // A draw of 0.7 gives 4 stars and 0.85 gives 3; both 2 and 1 come up in about 5 percent.
    const int stars = r < 0.55f ? 5 : r < 0.8f ? 4 : r < 0.9f ? 3 : r < 0.95f ? 2 : 1;
    const std::string name = "Star" + std::to_string(stars);
    for (const SeenButton& b : eyes.Buttons())
        if (b.path.find("RatingPopup/") != std::string::npos && b.path.size() >= name.size() &&
            b.path.compare(b.path.size() - name.size(), name.size(), name) == 0) {
            hands.Tap(b.Centre());
            m_Pause = 1.0f;
            return;
        }
    // The star was not on screen, so the next call draws again.
    m_Decided = false;
}

void PromptAnswerer::OnReview(const BotEyes& eyes, BotHands& hands) {
    // Most rate the game on the store's card too; some leave it.
    if (m_Submit) {
        m_Submit = false;
        TapButton(eyes, hands, {"StoreReview", "Submit"}, 0.5f, 1.0f);
        return;
    }
    // After an answer, nothing more is tried until the card has been up for 8 seconds.
    if (m_Decided && m_For < 8.0f) return;
    m_Decided = true;
    if (Uniform(0.0f, 1.0f) < 0.6f && TapButton(eyes, hands, {"StoreReview", "Star5"}, 0.4f, 0.9f))
        m_Submit = true;
    else
        TapButton(eyes, hands, {"StoreReview", "NotNow"}, 0.5f, 1.0f);
}

void PromptAnswerer::OnNoInternet(const BotEyes& eyes, BotHands& hands) {
    // Waits a while for the network to come back, then taps retry now and then.
    if (m_For < 5.0f) return;
    TapButton(eyes, hands, {"InternetPanel", "Retry"}, 4.0f, 8.0f);
}

}  // namespace bot
