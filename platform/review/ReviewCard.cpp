/*
 * Draws the store's rating card from OverlayBuilder widgets and reports when it is gone. Open
 * creates the canvas, attaches the component, stores the callback and then builds the widgets;
 * g_Card remembers the open card so that there is one at a time. Star buttons only change the
 * count and the colours. Submit and Not now both end in Close, which passes no rating on.
 */
#include "platform/review/ReviewCard.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/services/OverlayBuilder.h"

namespace platform {

namespace {
engine::Ref<ReviewCard> g_Card;
constexpr engine::Color kPaper{0.98f, 0.98f, 0.98f, 1.0f};
constexpr engine::Color kInk{0.13f, 0.15f, 0.2f, 1.0f};
constexpr engine::Color kGreen{0.0f, 0.53f, 0.37f, 1.0f};
constexpr engine::Color kGrey{0.55f, 0.57f, 0.6f, 1.0f};
constexpr engine::Color kStarOn{0.98f, 0.73f, 0.1f, 1.0f};
constexpr engine::Color kStarOff{0.82f, 0.83f, 0.85f, 1.0f};
}  // namespace

ReviewCard* ReviewCard::Current() { return g_Card.Get(); }

ReviewCard* ReviewCard::Open(std::function<void()> onClosed) {
    if (ReviewCard* c = g_Card.Get()) {
        // One card at a time: a second launch finishes at once, as the store shows nothing new.
        if (onClosed) onClosed();
        return c;
    }
    if (!engine::Engine::Exists()) return nullptr;
    engine::GameObject* root = OverlayBuilder::Canvas("StoreReview", kSortingOrder);
    ReviewCard* card = root->AddComponent<ReviewCard>();
    card->m_OnClosed = std::move(onClosed);
    card->Build();
    g_Card = card;
    return card;
}

void ReviewCard::Build() {
    engine::GameObject& root = gameObject();
    OverlayBuilder::Shade(root, {0.0f, 0.0f, 0.0f, 0.45f});
    engine::GameObject& card = OverlayBuilder::Panel(root, "Card", kPaper, {0.0f, -120.0f}, {640.0f, 340.0f})->gameObject();
    OverlayBuilder::Label(card, "Title", "Rate Blend In", 32.0f, kInk, {0.0f, 125.0f}, {560.0f, 44.0f}, true);
    OverlayBuilder::Label(card, "Body", "Tell others what you think. Reviews are public.", 20.0f, kGrey,
                          {0.0f, 82.0f}, {560.0f, 30.0f});
    // The five centres lie at x = -160, -80, 0, 80 and 160; at 64 wide, that leaves 16 between
    // neighbours. The lambda captures i by value, so each button keeps its own number.
    // GetComponent finds an image because OverlayBuilder::Button puts one on the same object as
    // the button.
    for (int i = 0; i < 5; ++i)
        m_StarImages[static_cast<size_t>(i)] =
            OverlayBuilder::Button(card, "Star" + std::to_string(i + 1), "", kStarOff,
                                   {-160.0f + 80.0f * static_cast<float>(i), 10.0f}, {64.0f, 64.0f},
                                   [this, i] { SetStars(i + 1); })
                ->GetComponent<engine::Image>();
    // Replaces the rounded rectangle that OverlayBuilder::Button gives its image.
    for (engine::Image* img : m_StarImages) img->sprite = "Star";
    OverlayBuilder::Button(card, "NotNow", "Not now", kGrey, {-130.0f, -110.0f}, {220.0f, 60.0f}, [this] { Close(); });
    OverlayBuilder::Button(card, "Submit", "Submit", kGreen, {130.0f, -110.0f}, {220.0f, 60.0f}, [this] { Close(); });
}

void ReviewCard::SetStars(int count) {
    m_Stars = count;
    // With count 3, images 0 to 2 light up and 3 and 4 go grey. The pointers are null until Build
    // has run, hence the test.
    for (int i = 0; i < 5; ++i)
        if (engine::Image* img = m_StarImages[static_cast<size_t>(i)]) img->color = i < count ? kStarOn : kStarOff;
}

void ReviewCard::Close() {
    // Keeps the callback to one call, even if both buttons are pressed or Close is called again.
    if (m_Closed) return;
    m_Closed = true;
    // Cleared before the callback runs, so that onClosed can open a new card instead of being
    // handed this one.
    g_Card = nullptr;
    engine::Engine::Get().Destroy(&gameObject(), 0.0f);
    if (m_OnClosed) m_OnClosed();
}

}  // namespace platform
