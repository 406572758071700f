/*
 * Fills the bar frame by frame once the policy is accepted, then switches to the configured scene.
 */
#include "game/monetization/SplashLoadingDummy.h"

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

void SplashLoadingDummy::OnPolicyAccepted() { StartRoutine(Load()); }

engine::Routine SplashLoadingDummy::Load() {
    float progress = 0.0f;
    while (progress < 1.0f) {
        // With 7 seconds and frames of 0.02 s, each step adds about 0.0029, so the bar is full
        // after about 350 frames.
        progress += engine::Time::deltaTime() / LoadingDuration;
        if (engine::Image* bar = LoadingBar.Get()) bar->SetFillAmount(progress);
        co_await engine::WaitForNextFrame{};
    }
    engine::SceneManager::LoadScene(SceneToLoadIndex);
}
