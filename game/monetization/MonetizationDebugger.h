#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

// The developers' hidden switch for the log: an invisible "Use Logs" button in the bottom-right
// corner, there for ten seconds on a launch that still asks for the privacy policy. Five presses
// switch the log on for good.
class MonetizationDebugger : public engine::Component {
public:
    static constexpr int kPresses = 5;
    static constexpr float kLifetime = 10.0f;
    static constexpr int kSortingOrder = 30500;  // over the banners, under full-screen ads

    int logsCount = 0;
    float width = 0.2f;
    float height = 0.25f;
    // In screen fractions of the 1280 x 720 frame, origin at the top left (as the corner is
    // measured), turned into the engine's frame for the button.
    engine::Rect bottomRight;
    engine::Color transparent{1.0f, 1.0f, 1.0f, 0.0f};

    void Awake() override;
    void Start() override;
    void Press();

private:
    void BuildButton();
};
