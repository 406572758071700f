#pragma once
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/shell/AnimationCurve.h"

namespace engine {
class Image;
}

// A full-screen colour fade over `fadeImage`, shaped by `fadeAnim`. Fades run on real time, so they
// also run while the game's time is stopped. Every call stops the fade already running.
class ScreenFadeX : public engine::Component {
public:
    AnimationCurve fadeAnim = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Color fadeColor = engine::Color::Black();
    engine::Ref<engine::Image> fadeImage;
    float timer = 0.0f;

    void SetColor(engine::Color c);
    // Towards covered.
    void In(float duration, bool disableImage, std::function<void()> onComplete = nullptr);
    // Towards clear.
    void Out(float duration, bool disableImage, std::function<void()> onComplete = nullptr);
    // In over half of `duration`, onInterval, `interval` seconds covered, Out over the other half.
    void InOut(float duration, bool disableImage, float interval, std::function<void()> onInterval = nullptr,
               std::function<void()> onComplete = nullptr);
    // The same after `delay` seconds.
    void InOut(float duration, bool disableImage, float interval, float delay, std::function<void()> onInterval,
               std::function<void()> onComplete);

private:
    engine::Routine Fade(float duration, bool disableImage, std::function<void()> onComplete, bool fadeIn);
    engine::Routine FadeInOut(float duration, bool disableImage, float interval, float delay, bool delayed,
                              std::function<void()> onInterval, std::function<void()> onComplete);
    void ShowImage(bool on);
};
