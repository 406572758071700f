#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/monetization/SplashCallback.h"

namespace engine {
class Image;
}

// Fills a loading bar over a fixed time of game time, then loads the next scene.
class SplashLoadingDummy : public SplashCallback {
public:
    engine::Ref<engine::Image> LoadingBar;
    float LoadingDuration = 7.0f;        // 1 to 100 seconds
    std::int32_t SceneToLoadIndex = 0;  // build index, 0 to 5

    void OnPolicyAccepted() override;

private:
    engine::Routine Load();
};
