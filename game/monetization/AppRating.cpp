/*
 * Keeps one persistent AppRating that requests review information ahead of time and uses it up on
 * launch. Start and Init run InitReview quietly; LaunchReviewRoutine uses the held information or
 * runs a forced preparation first. A failure during a forced preparation or a launch opens the
 * store page instead.
 */
#include "game/monetization/AppRating.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/monetization/StorePage.h"

void AppRating::Start() {
    if (AppRating* first = instance.Get(); first && first != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::Engine::Get().DontDestroyOnLoad(&gameObject());
    m_Preparation = StartRoutine(InitReview(false));
}

void AppRating::OnDestroy() {
    // A duplicate destroyed by Start also gets here, and must not clear the reference to the
    // surviving instance.
    if (instance.Get() == this) instance = nullptr;
}

void AppRating::Init() { m_Preparation = StartRoutine(InitReview(false)); }

void AppRating::RateAndReview() { LaunchReview(); }

void AppRating::LaunchReview() { StartRoutine(LaunchReviewRoutine()); }

std::string AppRating::StorePageUrl() { return StorePage::Url(); }

void AppRating::OpenStorePage() { StorePage::Open(); }

engine::Routine AppRating::InitReview(bool force) {
    if (!_reviewManager) _reviewManager = std::make_unique<platform::ReviewManager>();
    platform::RequestReviewOperation request = _reviewManager->RequestReviewFlow();
    while (!request->IsDone()) co_await engine::WaitForNextFrame{};
    if (request->Error() != platform::ReviewErrorCode::NoError) {
        // A background preparation fails silently; only a player who is waiting for the review is
        // sent to the store page.
        if (force) OpenStorePage();
        co_return;
    }
    engine::Log::Info("Review Initialized");
    _playReviewInfo = request->GetResult();
}

engine::Routine AppRating::LaunchReviewRoutine() {
    if (!_playReviewInfo) {
        // A quiet preparation still under way is dropped, so that it cannot finish beside the
        // forced one and store a second result.
        if (m_Preparation.IsRunning()) StopRoutine(m_Preparation);
        co_await InitReview(true);
        if (!_playReviewInfo) co_return;  // the forced preparation opened the store page
    }
    engine::Log::Info("Launching Review");
    // The manager exists by now, because _playReviewInfo is filled only by InitReview, which
    // creates the manager first.
    platform::LaunchReviewOperation launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    while (!launch->IsDone()) co_await engine::WaitForNextFrame{};
    _playReviewInfo.reset();  // one launch per prepared review
    if (launch->Error() != platform::ReviewErrorCode::NoError) OpenStorePage();
}
