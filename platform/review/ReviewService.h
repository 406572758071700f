#pragma once
#include <string>

#include "platform/review/ReviewTypes.h"

namespace platform {

// How the review service answers (--review works|request-fails|launch-fails).
enum class ReviewOutcome { Works, RequestFails, LaunchFails };

// The store's in-app review service. A request prepares a review; a launch shows the store's
// review card (ReviewCard) over the game and completes when the player leaves it. Whether a card
// shows at all is the service's decision, as on a phone. Answers come on worker threads.
class ReviewManager {
public:
    RequestReviewOperation RequestReviewFlow();
    LaunchReviewOperation LaunchReviewFlow(const PlayReviewInfo& info);
};

class ReviewService {
public:
    static constexpr float kLatency = 0.3f;

    static void SetOutcome(ReviewOutcome outcome);
    static ReviewOutcome Outcome();
    // The application's package identifier, as the store knows it.
    static std::string PackageName();
    // Review flows requested and launched in this process (for tests).
    static int Requests();
    static int Launches();
    static void ResetForTests();
};

}  // namespace platform
