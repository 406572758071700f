#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "platform/review/ReviewService.h"

// The store's in-app review in one go: request, then launch. Errors end it quietly.
class InAppReview : public engine::Component {
public:
    static inline engine::Ref<InAppReview> Instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ShowInGameRating();

private:
    engine::Routine RequestAndLaunch();
    std::unique_ptr<platform::ReviewManager> _reviewManager;
};
