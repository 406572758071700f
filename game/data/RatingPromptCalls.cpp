#include "game/data/RatingPromptCalls.h"

#include "engine/log/Log.h"

void RatingPromptCalls::ShowFakeRatingPanel() {
    engine::Log::Info("ShowFakeRatingPanel requested");
}
