/*
 * Drives the review flow in its two steps: RequestReviewFlow prepares a review, and its result is
 * handed to LaunchReviewFlow, which shows the card. Both return operations that finish only as
 * engine frames run, so the tests step the engine until IsDone and then read the error. The
 * outcome set on ReviewService decides which step fails.
 */
#include "ServiceFixture.h"
#include "platform/review/ReviewCard.h"

using platform::ReviewErrorCode;
using platform::ReviewOutcome;
using platform::ReviewService;

namespace {

class Review : public ServiceFixture {
protected:
    // Steps frame by frame for at most 2 s of engine time. Running out of time is not a failure
    // here, so the caller checks the operation afterwards.
    template <class Op>
    void WaitFor(const Op& op, float limit = 2.0f) {
        for (float t = 0.0f; t < limit && !op->IsDone(); t += kDt) Frames(1);
    }
    platform::ReviewManager manager;
};

TEST_F(Review, ARequestPreparesAReviewAndALaunchShowsTheCardUntilThePlayerLeavesIt) {
    auto request = manager.RequestReviewFlow();
    EXPECT_FALSE(request->IsDone());
    WaitFor(request);
    ASSERT_TRUE(request->IsDone());
    ASSERT_EQ(request->Error(), ReviewErrorCode::NoError);

    auto launch = manager.LaunchReviewFlow(request->GetResult());
    Seconds(ReviewService::kLatency + 0.1f);
    ASSERT_NE(platform::ReviewCard::Current(), nullptr);
    // The launch stays open while the card is up and ends with Submit; choosing stars alone does
    // not finish it.
    EXPECT_FALSE(launch->IsDone());
    ASSERT_TRUE(Tap("Star5"));
    EXPECT_EQ(platform::ReviewCard::Current()->stars(), 5);
    ASSERT_TRUE(Tap("Submit"));
    EXPECT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
    EXPECT_EQ(platform::ReviewCard::Current(), nullptr);
    EXPECT_EQ(ReviewService::Requests(), 1);
    EXPECT_EQ(ReviewService::Launches(), 1);
}

TEST_F(Review, TheOutcomeSettingMakesTheRequestOrTheLaunchFail) {
    ReviewService::SetOutcome(ReviewOutcome::RequestFails);
    auto request = manager.RequestReviewFlow();
    WaitFor(request);
    EXPECT_EQ(request->Error(), ReviewErrorCode::ErrorRequestingFlow);

    // With this outcome the request still succeeds, so the error can be pinned to the launch. No
    // card appears, and the launch ends without a tap.
    ReviewService::SetOutcome(ReviewOutcome::LaunchFails);
    auto ok = manager.RequestReviewFlow();
    WaitFor(ok);
    ASSERT_EQ(ok->Error(), ReviewErrorCode::NoError);
    auto launch = manager.LaunchReviewFlow(ok->GetResult());
    WaitFor(launch);
    EXPECT_EQ(launch->Error(), ReviewErrorCode::ErrorLaunchingFlow);
    EXPECT_EQ(platform::ReviewCard::Current(), nullptr);

    // A review that was never prepared cannot be launched.
    ReviewService::SetOutcome(ReviewOutcome::Works);
    auto invalid = manager.LaunchReviewFlow({});
    WaitFor(invalid);
    EXPECT_EQ(invalid->Error(), ReviewErrorCode::InvalidRequest);
}

}  // namespace
