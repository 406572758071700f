#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "platform/review/ReviewService.h"

// The store's in-app review: prepared in advance, launched on demand (by a control or by a high
// star rating), with the store page as the fallback when the review service fails.
class AppRating : public engine::Component {
public:
    static inline engine::Ref<AppRating> instance;

    void Start() override;
    void OnDestroy() override;

    // Prepares a review (again, when the last one was used).
    void Init();
    // Launches the review, preparing one first when none is held.
    void RateAndReview();
    void LaunchReview();

    bool HasPreparedReview() const { return _playReviewInfo.has_value(); }
    // The store's page of this game.
    static std::string StorePageUrl();

private:
    engine::Routine InitReview(bool force);
    engine::Routine LaunchReviewRoutine();
    static void OpenStorePage();

    std::unique_ptr<platform::ReviewManager> _reviewManager;
    std::optional<platform::PlayReviewInfo> _playReviewInfo;
    engine::RoutineHandle m_Preparation;
};
