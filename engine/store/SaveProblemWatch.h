#pragma once
#include <cstdint>

#include "engine/core/EngineSystem.h"

namespace engine {

// Tells the player, once per run of failed saves, that progress is not being kept (a NoticePanel
// naming what went wrong and where), and writes the refused saves again every few seconds.
class SaveProblemWatch : public EngineSystem {
public:
    static constexpr float kRetrySeconds = 5.0f;

    void OnFrameEnd() override;

private:
    std::uint64_t m_Shown = 0;
    float m_SinceRetry = 0.0f;
};

}  // namespace engine
