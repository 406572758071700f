/*
 * Runs the store review as a routine that waits frame by frame on two operations, first the
 * request and then the launch, and ends at the first error. Start sets it off without being asked,
 * and ShowInGameRating runs it again on demand.
 */
#include "game/monetization/InAppReview.h"

#include "engine/log/Log.h"

void InAppReview::Awake() { Instance = this; }

void InAppReview::Start() { StartRoutine(RequestAndLaunch()); }

void InAppReview::OnDestroy() {
    // The pointer is cleared by its current holder alone, so destroying an older copy leaves a
    // newer one registered.
    if (Instance.Get() == this) Instance = nullptr;
}

void InAppReview::ShowInGameRating() { StartRoutine(RequestAndLaunch()); }

engine::Routine InAppReview::RequestAndLaunch() {
    _reviewManager = std::make_unique<platform::ReviewManager>();
    platform::RequestReviewOperation request = _reviewManager->RequestReviewFlow();
    while (!request->IsDone()) co_await engine::WaitForNextFrame{};
    if (request->Error() != platform::ReviewErrorCode::NoError) co_return;
    platform::LaunchReviewOperation launch = _reviewManager->LaunchReviewFlow(request->GetResult());
    while (!launch->IsDone()) co_await engine::WaitForNextFrame{};
    if (launch->Error() != platform::ReviewErrorCode::NoError) co_return;
    engine::Log::Info("In app Review Successfull!");
}
