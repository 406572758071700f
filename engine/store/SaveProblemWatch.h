#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/EngineSystem.h"
#include "engine/store/PlayerPrefs.h"

namespace engine {

// Writes the refused saves again every few seconds, and hands the first failure of each run of
// failed saves to `tell`, which puts it in front of the player (the game's save warning).
class SaveProblemWatch : public EngineSystem {
public:
    static constexpr float kRetrySeconds = 5.0f;
    using Tell = std::function<void(const PlayerPrefs::SaveProblem&)>;

    explicit SaveProblemWatch(Tell tell) : m_Tell(std::move(tell)) {}

    void OnFrameEnd() override;

private:
    Tell m_Tell;
    std::uint64_t m_Shown = 0;
    float m_SinceRetry = 0.0f;
};

}  // namespace engine
