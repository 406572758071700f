/*
 * Plays the store's two-step rating flow with delayed answers. Each call returns an unfinished
 * operation at once; the ServiceRunner job shares ownership of it and completes it later from a
 * worker thread, so the caller may drop its own pointer. The chosen outcome is read when the delay
 * ends, not when the call is made.
 */
#include "platform/review/ReviewService.h"

#include <atomic>

#include "platform/review/ReviewCard.h"
#include "platform/services/ServiceRunner.h"

namespace platform {

namespace {
std::atomic<ReviewOutcome> g_Outcome{ReviewOutcome::Works};
std::atomic<int> g_Requests{0};
std::atomic<int> g_Launches{0};
// Starts at 1 because LaunchReviewFlow takes ids above 0 only; a default PlayReviewInfo, which is
// also the result of a failed request, has 0 and is refused. ResetForTests leaves this counter
// running.
std::atomic<int> g_NextInfo{1};
}  // namespace

RequestReviewOperation ReviewManager::RequestReviewFlow() {
    auto op = std::make_shared<ReviewOperation<PlayReviewInfo>>();
    ++g_Requests;
    ServiceRunner::After(ReviewService::kLatency, [op] {
        CallOnWorkerThread([op] {
            if (g_Outcome == ReviewOutcome::RequestFails)
                op->Complete(ReviewErrorCode::ErrorRequestingFlow);
            else
                op->Complete(ReviewErrorCode::NoError, PlayReviewInfo{g_NextInfo++});
        });
    });
    return op;
}

LaunchReviewOperation ReviewManager::LaunchReviewFlow(const PlayReviewInfo& info) {
    auto op = std::make_shared<ReviewOperation<ReviewLaunched>>();
    ++g_Launches;
    // Worked out now, since info is a reference that may be gone when the job runs.
    const bool valid = info.id > 0;
    ServiceRunner::After(ReviewService::kLatency, [op, valid] {
        if (!valid || g_Outcome == ReviewOutcome::LaunchFails) {
            CallOnWorkerThread([op, valid] {
                op->Complete(valid ? ReviewErrorCode::ErrorLaunchingFlow : ReviewErrorCode::InvalidRequest);
            });
            return;
        }
        // The card is opened in the job itself, on the main thread, as it creates engine objects.
        // Only the completion goes to a worker, once the card closes or at once if another is
        // already open.
        ReviewCard::Open([op] { CallOnWorkerThread([op] { op->Complete(ReviewErrorCode::NoError); }); });
    });
    return op;
}

void ReviewService::SetOutcome(ReviewOutcome outcome) { g_Outcome = outcome; }
ReviewOutcome ReviewService::Outcome() { return g_Outcome; }
std::string ReviewService::PackageName() { return "com.lumadrop.blendin"; }
int ReviewService::Requests() { return g_Requests; }
int ReviewService::Launches() { return g_Launches; }

void ReviewService::ResetForTests() {
    g_Outcome = ReviewOutcome::Works;
    g_Requests = 0;
    g_Launches = 0;
}

}  // namespace platform
