/*
 * Runs the star popup from tap to submission. Rate lights the stars and starts a short delay,
 * after which Submit marks the game as rated, reports and stores the count, closes the popup and
 * passes high ratings to AppRating. The stored rated flag then keeps ShowFakeRatingPanel from
 * opening the popup again.
 */
#include "game/monetization/FakeRating.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/monetization/AnalyticsManager.h"
#include "game/monetization/AppRating.h"

void FakeRating::Awake() {
    // The newest popup wins. The earlier one goes with its object, so that no popup of a dead
    // component can stay on screen.
    if (FakeRating* earlier = instance.Get(); earlier && earlier != this)
        engine::Object::Destroy(&earlier->gameObject());
    // Set straight after the earlier popup is told to go, so that the earlier one's OnDestroy, if
    // it runs later, finds another instance here and leaves the reference alone.
    instance = this;
    engine::Engine::Get().DontDestroyOnLoad(&gameObject());
    for (size_t i = 0; i < StarButtons.size(); ++i)
        if (engine::Button* b = StarButtons[i].Get())
            b->onClick.AddListener([self = engine::Ref<FakeRating>(this), count = static_cast<int>(i) + 1] {
                if (FakeRating* r = self.Get()) r->Rate(count);
            });
}

void FakeRating::Start() { StarsCount = 0; }

void FakeRating::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

bool FakeRating::Onetime() const { return engine::PlayerPrefs::GetInt(kRatedKey, 0) == 1; }

void FakeRating::SetOnetime(bool rated) { engine::PlayerPrefs::SetInt(kRatedKey, rated ? 1 : 0); }

void FakeRating::ShowFakeRatingPanel() {
    if (Onetime()) return;
    if (engine::GameObject* p = Popup.Get()) p->SetActive(true);
}

void FakeRating::Rate(int count) {
    // Star i is lit when i < count, so a count of 3 lights indexes 0, 1 and 2 and turns the others
    // off, which also corrects the picture after a second tap.
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::GameObject* s = stars[i].Get()) s->SetActive(static_cast<int>(i) < count);
    StarsCount = count;
    // Each tap starts its own delay, and Submit reads StarsCount only when the delay ends. Tapping
    // 2 and then 5 within 0.25 seconds makes the first submission record 5.
    StartRoutine(SubmitLater());
}

engine::Routine FakeRating::SubmitLater() {
    co_await engine::WaitForSeconds(kSubmitDelay);
    Submit();
}

void FakeRating::Submit() {
    // A second star tapped within the delay: the first submission already closed the popup.
    if (Onetime() && !(Popup && Popup->activeSelf())) return;
    SetOnetime(true);
    AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Rate", std::to_string(StarsCount)});
    engine::PlayerPrefs::SetInt(kRatingKey, StarsCount);
    if (engine::GameObject* p = Popup.Get()) p->SetActive(false);
    // Four stars and up go on to the store review; three or fewer end here. Without an AppRating
    // instance nothing further opens.
    if (engine::PlayerPrefs::GetInt(kRatingKey, 0) > 3) {
        engine::Log::Error("Rate Original");
        if (AppRating* review = AppRating::instance.Get()) review->LaunchReview();
    }
}
