/*
 * Builds a transparent button on a canvas of its own and counts the presses on it. Awake computes
 * the corner and creates the widgets, Start schedules the destruction of the whole object, and the
 * press that reaches kPresses turns logging on both in AdConstants and in the engine's log.
 */
#include "game/monetization/MonetizationDebugger.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/monetization/AdConstants.h"

void MonetizationDebugger::Awake() {
    const float W = engine::Canvas::kReferenceWidth, H = engine::Canvas::kReferenceHeight;
    // With the default fractions on the 1280 x 720 frame: x = 0.8 * 1280 = 1024, y = 0.75 * 720 =
    // 540, 256 wide and 180 high, still measured from the top left.
    bottomRight = engine::Rect{(1.0f - width) * W, (1.0f - height) * H, width * W, height * H};
    BuildButton();
}

void MonetizationDebugger::Start() { engine::Object::Destroy(&gameObject(), kLifetime); }

void MonetizationDebugger::BuildButton() {
    // The game draws nothing itself: the button is a widget that the front end draws fully
    // transparent. Top-left measured corner -> the engine's bottom-left origin.
    gameObject().AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    engine::GameObject* go = engine::GameObject::Create("UseLogs", gameObject().scene());
    go->transform().SetParent(&gameObject().transform(), false);
    const engine::Vector2 size{bottomRight.width, bottomRight.height};
    // Flips y to count from the bottom edge: 720 - 540 - 180 = 0 with the defaults, so the button
    // rests on the bottom of the frame.
    const engine::Vector2 corner{bottomRight.x, engine::Canvas::kReferenceHeight - bottomRight.y - bottomRight.height};
    auto place = [&](engine::Widget& w) {
        w.anchorMin = w.anchorMax = {0.0f, 0.0f};
        w.pivot = {0.0f, 0.0f};
        w.anchoredPosition = corner;
        w.sizeDelta = size;
    };
    engine::Image* img = go->AddComponent<engine::Image>();
    img->sprite = "Square";
    img->color = transparent;
    place(*img);
    engine::Button* b = go->AddComponent<engine::Button>();
    place(*b);
    b->normalColor = b->pressedColor = transparent;
    engine::GameObject* label = engine::GameObject::Create("Label", gameObject().scene());
    label->transform().SetParent(&go->transform(), false);
    engine::Text* t = label->AddComponent<engine::Text>();
    t->text = "Use Logs";
    t->color = transparent;
    t->Stretch();
    b->onClick.AddListener([self = engine::Ref<MonetizationDebugger>(this)] {
        if (MonetizationDebugger* d = self.Get()) d->Press();
    });
}

void MonetizationDebugger::Press() {
    // Tested for equality and not as a threshold, so the switch is thrown once, on the fifth
    // press, and further presses do nothing.
    if (++logsCount != kPresses) return;
    AdConstants::EnableLogs();
    engine::Log::SetEnabled(true);
}
