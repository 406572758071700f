/*
 * Builds the full-screen ad card in code, counts it down and reports through the call-backs in
 * Details. Open refuses while g_Card holds a card; otherwise it builds the object tree and puts
 * the new card there. Update drives the countdown, and Refresh copies its state to the bar, the
 * texts and the close control. Close frees the slot, destroys the object and calls onClosed.
 * Earning is signalled at the end of the countdown, so a reward comes before the closing.
 */
#include "platform/ads/FullScreenAdCard.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ads/OverlayCanvas.h"

namespace platform {

namespace {
// The one card on the screen. Open tests it; Close and OnDestroy clear it.
engine::Ref<FullScreenAdCard> g_Card;

engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    return go;
}

engine::Text* Label(engine::GameObject* parent, const char* name, const std::string& text, float size, bool bold,
                    engine::Color color) {
    engine::Text* t = Child(parent, name)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->color = color;
    t->alignment = engine::TextAlign::MiddleCenter;
    return t;
}
}  // namespace

FullScreenAdCard* FullScreenAdCard::Current() { return g_Card.Get(); }

FullScreenAdCard* FullScreenAdCard::Open(Details details) {
    // On a null return neither call-back in `details` is run, so the caller has to report the
    // failure itself.
    if (g_Card.Get() || !engine::Engine::Exists()) return nullptr;
    engine::Canvas* canvas = OverlayCanvas::Get(OverlayCanvas::Layer::FullScreenAds);
    if (!canvas) return nullptr;

    engine::GameObject* root = Child(&canvas->gameObject(), "AdCard");
    engine::Image* backdrop = root->AddComponent<engine::Image>();
    backdrop->Stretch();
    backdrop->color = engine::Color(0.06f, 0.07f, 0.10f, 0.97f);
    backdrop->raycastTarget = true;  // the game under the ad gets no touch

    engine::GameObject* panel = Child(root, "Panel");
    engine::Image* card = panel->AddComponent<engine::Image>();
    card->sprite = "roundedrect";
    card->color = details.network == "AppLovin" ? engine::Color(0.16f, 0.42f, 0.74f, 1.0f)
                                              : engine::Color(0.20f, 0.56f, 0.33f, 1.0f);
    card->sizeDelta = {780.0f, 420.0f};
    card->raycastTarget = false;

    const engine::Color white = engine::Color::White();
    engine::Text* tag = Label(panel, "AdTag", "Advertisement", 22.0f, false, engine::Color(1, 1, 1, 0.75f));
    tag->anchoredPosition = {0.0f, 165.0f};
    tag->sizeDelta = {700.0f, 34.0f};
    engine::Text* title = Label(panel, "AdTitle", details.network + " \xC2\xB7 " + details.format, 46.0f, true, white);
    title->anchoredPosition = {0.0f, 100.0f};
    title->sizeDelta = {740.0f, 64.0f};
    engine::Text* body = Label(panel, "AdBody", "A stand-in ad served by the local " + details.network + " network", 24.0f,
                               false, white);
    body->anchoredPosition = {0.0f, 30.0f};
    body->sizeDelta = {740.0f, 40.0f};

    engine::GameObject* bar = Child(panel, "AdProgressBack");
    engine::Image* barBack = bar->AddComponent<engine::Image>();
    barBack->color = engine::Color(0, 0, 0, 0.35f);
    barBack->sizeDelta = {620.0f, 18.0f};
    barBack->anchoredPosition = {0.0f, -50.0f};
    barBack->raycastTarget = false;
    engine::Image* progress = Child(bar, "AdProgress")->AddComponent<engine::Image>();
    progress->Stretch();
    progress->color = engine::Color(1.0f, 0.85f, 0.25f, 1.0f);
    progress->type = engine::ImageType::Filled;
    progress->fillMethod = engine::FillMethod::Horizontal;
    progress->SetFillAmount(0.0f);
    progress->raycastTarget = false;

    engine::Text* countdown = Label(panel, "AdCountdown", "", 30.0f, true, white);
    countdown->anchoredPosition = {0.0f, -120.0f};
    countdown->sizeDelta = {740.0f, 44.0f};

    // The close control sits at the screen's top right, where a person looks for it.
    engine::GameObject* closeGo = Child(root, "AdClose");
    engine::Image* closeBack = closeGo->AddComponent<engine::Image>();
    closeBack->sprite = "roundedrect";
    closeBack->color = engine::Color(1, 1, 1, 0.92f);
    closeBack->anchorMin = closeBack->anchorMax = {1.0f, 1.0f};
    closeBack->pivot = {1.0f, 1.0f};
    closeBack->anchoredPosition = {-24.0f, -24.0f};
    closeBack->sizeDelta = {250.0f, 64.0f};
    engine::Button* close = closeGo->AddComponent<engine::Button>();
    close->targetGraphic = closeBack;
    engine::Text* closeLabel = Label(closeGo, "Label", "Close", 26.0f, true, engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
    closeLabel->Stretch();

    FullScreenAdCard* c = root->AddComponent<FullScreenAdCard>();
    // `details` is moved from here on; the texts above had to be built first, and the duration
    // below is read from m_Details.
    c->m_Details = std::move(details);
    // A duration of zero or less becomes kInterstitialSeconds. Refresh makes the same choice for
    // its total, which keeps its division off zero.
    c->m_Remaining = c->m_Details.seconds > 0.0f ? c->m_Details.seconds : kInterstitialSeconds;
    c->m_Countdown = countdown;
    c->m_Progress = progress;
    c->m_Close = close;
    c->m_CloseLabel = closeLabel;
    close->onClick.AddListener([c] { c->Close(); });
    // Sets the texts and the close control before the first Update, so the card does not start
    // with an empty countdown.
    c->Refresh();
    g_Card = c;
    return c;
}

bool FullScreenAdCard::canClose() const { return m_Details.rewarded || m_Remaining <= 0.0f; }

void FullScreenAdCard::Update() {
    // Once the countdown has reached zero nothing here runs again, so its end is handled once.
    if (m_Closed || m_Remaining <= 0.0f) return;
    m_Remaining -= engine::Time::unscaledDeltaTime();  // an ad runs on real time, whatever the game's scale
    if (m_Remaining <= 0.0f) {
        // Clamped so that Refresh gets a bar filled to exactly 1 and 0 seconds left, not an
        // overshoot.
        m_Remaining = 0.0f;
        if (m_Details.rewarded && !m_Earned) {
            // Set before the call-back, so earned() is already true inside it.
            m_Earned = true;
            if (m_Details.onEarned) m_Details.onEarned();
        }
    }
    Refresh();
}

void FullScreenAdCard::Refresh() {
    const float total = m_Details.seconds > 0.0f ? m_Details.seconds : kInterstitialSeconds;
    // The bar grows as time runs down: with 2 of 5 seconds left it is filled to 1 - 2/5 = 0.6.
    m_Progress->SetFillAmount(1.0f - m_Remaining / total);
    // Rounded up, so the text does not say 0 while time is left: 2.1 gives 3 and 0.2 gives 1.
    const int left = static_cast<int>(std::ceil(m_Remaining));
    if (m_Details.rewarded) {
        m_Countdown->text = m_Earned ? "Reward earned" : "Reward in " + std::to_string(left) + " s";
        m_CloseLabel->text = m_Earned ? "Close" : "Skip (no reward)";
    } else {
        m_Countdown->text = m_Remaining > 0.0f ? "You can close this ad in " + std::to_string(left) + " s"
                                               : "You can close this ad now";
        m_CloseLabel->text = "Close";
    }
    m_Close->interactable = canClose();
    // An interstitial's close control appears once it works: a greyed one only looks broken while
    // the card counts down the seconds itself.
    m_Close->gameObject().SetActive(canClose());
}

void FullScreenAdCard::Close() {
    if (m_Closed || !canClose()) return;
    // Makes a second press do nothing and stops Update, so a rewarded card closed early cannot
    // earn afterwards.
    m_Closed = true;
    // The slot is freed before onClosed runs, so that call-back finds no current card and may open
    // the next one.
    g_Card.Reset();
    engine::Object::Destroy(&gameObject());
    // This reads a member after Destroy, so the component has to outlive that call.
    if (m_Details.onClosed) m_Details.onClosed();
}

// Covers a card that goes away without Close; onClosed is not called then. The identity test
// matters after Close, when a newer card may already hold the slot by the time this one is torn
// down.
void FullScreenAdCard::OnDestroy() {
    if (g_Card.Get() == this) g_Card.Reset();
}

}  // namespace platform
