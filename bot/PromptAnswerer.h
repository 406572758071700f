#pragma once
#include <random>

#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "bot/PerLook.h"

namespace bot {

// What comes over the game now and then and wants an answer before anything else: the consent
// form, the game's star popup, the store's review card, the no-internet popup, the warning that
// progress is not being saved. A person reads it for a moment, then answers as people mostly do:
// consents, rates high, leaves the review card, waits for the network or taps retry, takes note of
// the warning (OK).
class PromptAnswerer {
public:
    // Answers a prompt if one is shown; false when none is.
    bool Act(BotEyes& eyes, BotHands& hands, std::mt19937_64& rng, float dt);
    void SceneChanged() {}

private:
    enum class Prompt { None, Consent, Rating, Review, NoInternet, SaveWarning };
    // The prompt on top, worked out once a look: asked every frame.
    Prompt Which(const BotEyes& eyes);
    static Prompt Find(const BotEyes& eyes);
    void OnConsent(const BotEyes& eyes, BotHands& hands);
    void OnRating(const BotEyes& eyes, BotHands& hands);
    void OnReview(const BotEyes& eyes, BotHands& hands);
    void OnNoInternet(const BotEyes& eyes, BotHands& hands);
    bool TapButton(const BotEyes& eyes, BotHands& hands, std::initializer_list<const char*> words, float minWait,
                   float maxWait);
    float Uniform(float a, float b);

    std::mt19937_64* m_Rng = nullptr;
    Prompt m_Last = Prompt::None;
    PerLook<Prompt> m_Which;
    float m_For = 0.0f;
    float m_Pause = 0.0f;
    // consent: purposes still to pick on the choices page (-1: not choosing)
    int m_Choosing = -1;
    bool m_Decided = false;
    bool m_Submit = false;  // review card: stars given, submit next
};

}  // namespace bot
