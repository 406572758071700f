/*
 * Fades a full-screen image in or out by writing its colour once a frame from a routine. In, Out
 * and InOut stop the running routines and start a new one, since two fades at once would both
 * write the shared timer and image colour. Fade does the stepping, and FadeInOut chains two Fades
 * around a covered interval.
 */
#include "game/shell/ScreenFadeX.h"

#include <algorithm>
#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

using engine::Color;
using engine::Routine;

namespace {
const bool kRegistered = [] {
    engine::ComponentRegistry::Declare<ScreenFadeX>("ScreenFadeX")
        .Property<std::vector<engine::Vector2>>(
            "fadeAnim", [](const ScreenFadeX& f) { return f.fadeAnim.keys; },
            [](ScreenFadeX& f, const std::vector<engine::Vector2>& keys) {
                f.fadeAnim.keys = keys;
                // Content may list the keys in any order; they are put in order as soon as they
                // are assigned.
                f.fadeAnim.SortKeys();
            })
        .Property<bool>(
            "fadeAnimSmooth", [](const ScreenFadeX& f) { return f.fadeAnim.smooth; },
            [](ScreenFadeX& f, const bool& s) { f.fadeAnim.smooth = s; })
        .Field("fadeColor", &ScreenFadeX::fadeColor)
        .Ref("fadeImage", &ScreenFadeX::fadeImage)
        .Float("timer", &ScreenFadeX::timer);
    return true;
}();
}  // namespace

void ScreenFadeX::SetColor(Color c) { fadeColor = c; }

void ScreenFadeX::In(float duration, bool disableImage, std::function<void()> onComplete) {
    StopAllRoutines();
    StartRoutine(Fade(duration, disableImage, std::move(onComplete), true));
}

void ScreenFadeX::Out(float duration, bool disableImage, std::function<void()> onComplete) {
    StopAllRoutines();
    StartRoutine(Fade(duration, disableImage, std::move(onComplete), false));
}

void ScreenFadeX::InOut(float duration, bool disableImage, float interval, std::function<void()> onInterval,
                        std::function<void()> onComplete) {
    StopAllRoutines();
    StartRoutine(FadeInOut(duration, disableImage, interval, 0.0f, false, std::move(onInterval), std::move(onComplete)));
}

void ScreenFadeX::InOut(float duration, bool disableImage, float interval, float delay,
                        std::function<void()> onInterval, std::function<void()> onComplete) {
    // Passing true makes the routine wait before the fade; the overload without a delay passes
    // false and skips that wait entirely.
    StopAllRoutines();
    StartRoutine(FadeInOut(duration, disableImage, interval, delay, true, std::move(onInterval), std::move(onComplete)));
}

void ScreenFadeX::ShowImage(bool on) {
    if (engine::Image* image = fadeImage.Get()) image->gameObject().SetActive(on);
}

Routine ScreenFadeX::Fade(float duration, bool disableImage, std::function<void()> onComplete, bool fadeIn) {
    if (engine::Image* image = fadeImage.Get())
        if (!image->gameObject().activeSelf()) image->gameObject().SetActive(true);
    // The colour is copied once, so a SetColor during the fade shows only from the next one.
    const Color base = fadeColor;
    timer = 0.0f;
    // The timer is the finished share of the fade, not seconds: with a duration of 0.5 and frames
    // of 0.125 s it goes 0.25, 0.5, 0.75, 1.
    while (timer < 1.0f) {
        // A zero (or negative) length completes in the first step rather than dividing by it.
        if (duration > 0.0f)
            timer += engine::Time::unscaledDeltaTime() / duration;
        else
            timer = 1.0f;
        // The last step may carry the timer past 1, and a curve may leave 0..1, so the result is
        // clamped before it becomes an alpha.
        const float a = std::clamp(fadeAnim.Evaluate(timer), 0.0f, 1.0f);
        if (engine::Image* image = fadeImage.Get()) image->color = Color(base.r, base.g, base.b, fadeIn ? a : 1.0f - a);
        // The wait also follows the last step, so the final colour gets its frame before the image
        // is hidden and onComplete runs.
        co_await engine::WaitForNextFrame{};
    }
    ShowImage(!disableImage);
    if (onComplete) onComplete();
}

Routine ScreenFadeX::FadeInOut(float duration, bool disableImage, float interval, float delay, bool delayed,
                               std::function<void()> onInterval, std::function<void()> onComplete) {
    if (delayed) co_await engine::WaitForSecondsRealtime(delay);
    // Each half leaves the image on and reports nothing; hiding the image and calling onComplete
    // wait until both halves are done.
    co_await Fade(duration / 2.0f, false, nullptr, true);
    if (onInterval) onInterval();
    co_await engine::WaitForSecondsRealtime(interval);
    co_await Fade(duration / 2.0f, false, nullptr, false);
    ShowImage(!disableImage);
    if (onComplete) onComplete();
}
