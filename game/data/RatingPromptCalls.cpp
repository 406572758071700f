#include "game/data/RatingPromptCalls.h"

#include "engine/log/Log.h"
#include "game/monetization/FakeRating.h"

void RatingPromptCalls::ShowFakeRatingPanel() {
    engine::Log::Info("ShowFakeRatingPanel requested");
    // A level started on its own (--scene) has no popup: the splash brings it.
    if (FakeRating* rating = FakeRating::instance.Get()) rating->ShowFakeRatingPanel();
}
