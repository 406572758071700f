/*
 * Plays the star popup and the two store-review components through whole frames and judges them by
 * log lines, saved preferences, the review service's counters and the pages opened. A test builds
 * what it needs with the fixture's makers, taps stars by name and lets enough time pass for the
 * delayed steps. The components are reached through their static instances, so a test sees the
 * instance that is current and not just the one it made.
 */
#include "ServicesTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/monetization/AppRating.h"
#include "game/monetization/FakeRating.h"
#include "game/monetization/InAppReview.h"
#include "platform/review/ReviewCard.h"

using engine::GameObject;

namespace {

class Rating : public ServicesTest {
protected:
    // The popup as the content lays it out: a canvas, five star buttons each with its filled star.
    FakeRating* MakePopup(const std::string& name = "StarRating") {
        // The component's fields are filled in between BeginBuild and EndBuild, so it wakes with
        // its popup, stars and buttons already in place.
        engine::Engine::Get().BeginBuild();
        GameObject* root = GameObject::Create(name);
        GameObject* popup = GameObject::Create("RatingPopup");
        popup->transform().SetParent(&root->transform(), false);
        popup->AddComponent<engine::Canvas>()->sortingOrder = 1000;
        // The component sits on the root and not on the popup, so hiding the popup leaves the
        // component's own object active.
        FakeRating* r = root->AddComponent<FakeRating>();
        r->Popup = popup;
        for (int i = 0; i < 5; ++i) {
            GameObject* star = GameObject::Create("Star" + std::to_string(i + 1));
            star->transform().SetParent(&popup->transform(), false);
            engine::Image* img = star->AddComponent<engine::Image>();
            engine::Button* b = star->AddComponent<engine::Button>();
            // Centres run from -200 to 200 in steps of 100 and each star is 90 wide, which leaves
            // a gap of 10: a tap on one centre can't reach its neighbour. Image and button each
            // keep their own rectangle, so both are set.
            img->anchoredPosition = b->anchoredPosition = {-200.0f + 100.0f * static_cast<float>(i), 0.0f};
            img->sizeDelta = b->sizeDelta = {90.0f, 90.0f};
            GameObject* filled = GameObject::Create("Filled");
            filled->transform().SetParent(&star->transform(), false);
            filled->SetActive(false);
            // Both lists grow in the same pass, so index i in either one belongs to the star named
            // i + 1.
            r->stars.push_back(filled);
            r->StarButtons.push_back(b);
        }
        popup->SetActive(false);
        engine::Engine::Get().EndBuild();
        return r;
    }
    AppRating* MakeAppRating() { return GameObject::Create("AppRating")->AddComponent<AppRating>(); }
    // Gives false for a missing instance or popup as well as for a hidden one, so a false alone
    // doesn't prove that a popup exists.
    bool PopupShown() const {
        FakeRating* r = FakeRating::instance.Get();
        return r && r->Popup && r->Popup->activeInHierarchy();
    }
    // Needs a live instance, as it is not checked here. It reads each star's own switch, so filled
    // stars count even while the popup around them is hidden.
    int FilledStars() const {
        int n = 0;
        for (const auto& s : FakeRating::instance->stars) n += s->activeSelf() ? 1 : 0;
        return n;
    }
    // The first wait lets the card come up, the second lets its closing reach whoever launched it.
    // A failed ASSERT leaves only this helper; the calling test runs on.
    void CloseReviewCard() {
        Seconds(1.0f);
        ASSERT_NE(platform::ReviewCard::Current(), nullptr);
        ASSERT_TRUE(Tap("NotNow"));
        Seconds(0.5f);
    }
};

TEST_F(Rating, AHighRatingIsRecordedAndLeadsToTheStoreReview) {
    MakePopup();
    MakeAppRating();
    Seconds(0.5f);  // the review is prepared at start
    EXPECT_EQ(Count("Review Initialized"), 1u);
    FakeRating::instance->ShowFakeRatingPanel();
    Frames(1);
    ASSERT_TRUE(PopupShown());
    ASSERT_TRUE(Tap("Star4"));
    EXPECT_EQ(FilledStars(), 4);
    EXPECT_TRUE(PopupShown());  // a moment to see the stars
    // The tap has already run three frames, so a wait of the bare delay ends just past it.
    Seconds(FakeRating::kSubmitDelay);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Count("Analytics: Extras {\"Rate\":\"4\"}"), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Rating"), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsRated"), 1);
    EXPECT_EQ(Count("Rate Original"), 1u);
    CloseReviewCard();
    EXPECT_EQ(platform::ReviewService::Launches(), 1);
    EXPECT_EQ(Count("Launching Review"), 1u);
    EXPECT_TRUE(pages.empty());

    // Rated once: never offered again.
    FakeRating::instance->ShowFakeRatingPanel();
    // The request comes after IsRated was saved as 1, and on the same popup instance that was
    // shown before.
    Frames(1);
    EXPECT_FALSE(PopupShown());
}

TEST_F(Rating, ALowRatingIsRecordedAndEndsThere) {
    MakePopup();
    MakeAppRating();
    FakeRating::instance->ShowFakeRatingPanel();
    Frames(1);
    ASSERT_TRUE(Tap("Star2"));
    ASSERT_TRUE(Tap("Star3"));  // a second thought within the moment: one rating, the last one
    Seconds(1.0f);
    EXPECT_FALSE(PopupShown());
    // The text stops before the number, so a rating of 2 sent by the first tap would be counted
    // too and make this 2.
    EXPECT_EQ(Count("Analytics: Extras {\"Rate\":"), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Rating"), 3);
    // Three stars launch nothing while four do in the test above, which puts the border between 3
    // and 4.
    EXPECT_EQ(platform::ReviewService::Launches(), 0);
    EXPECT_EQ(platform::ReviewCard::Current(), nullptr);
}

// The two single instances follow opposite rules: the later popup takes over and the earlier
// object goes, while the earlier store review stays and the later one goes.
TEST_F(Rating, TheNewestPopupReplacesTheEarlierAndOnlyOneStoreReviewLives) {
    FakeRating* first = MakePopup("First");
    // The Ref turns false once its object is destroyed. The plain pointer would dangle and must
    // not be followed after the second popup is made.
    engine::Ref<GameObject> firstObject(&first->gameObject());
    AppRating* review = MakeAppRating();
    Frames(1);
    FakeRating* second = MakePopup("Second");
    MakeAppRating();
    Frames(2);
    EXPECT_EQ(FakeRating::instance.Get(), second);
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(AppRating::instance.Get(), review);
    EXPECT_EQ(engine.FindObjectsOfType<AppRating>().size(), 1u);
}

TEST_F(Rating, FailuresOfTheReviewServiceFallBackToTheStorePage) {
    // Preparation fails: nothing at start; a launch forces a new one, which opens the store page once.
    platform::ReviewService::SetOutcome(platform::ReviewOutcome::RequestFails);
    // The outcome has to be set before the component is made, because it asks for its review at
    // start.
    AppRating* review = MakeAppRating();
    Seconds(0.5f);
    EXPECT_TRUE(pages.empty());
    review->RateAndReview();
    Seconds(1.0f);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], "https://play.google.com/store/apps/details?id=" + platform::ReviewService::PackageName());
    EXPECT_EQ(platform::ReviewService::Launches(), 0);

    // The launch fails: the store page again.
    platform::ReviewService::SetOutcome(platform::ReviewOutcome::LaunchFails);
    // No prepared review is left here, so this call has to request one before it can launch; hence
    // the longer wait. The launch counter goes up for the failed attempt too.
    review->RateAndReview();
    Seconds(1.5f);
    EXPECT_EQ(platform::ReviewService::Launches(), 1);
    EXPECT_EQ(pages.size(), 2u);
}

TEST_F(Rating, EachLaunchUsesUpItsPreparedReview) {
    AppRating* review = MakeAppRating();
    Seconds(0.5f);
    EXPECT_TRUE(review->HasPreparedReview());
    review->RateAndReview();
    CloseReviewCard();
    EXPECT_FALSE(review->HasPreparedReview());
    review->RateAndReview();
    CloseReviewCard();
    // One request was made at start and one by the second RateAndReview, which found the first
    // review already spent.
    EXPECT_EQ(platform::ReviewService::Requests(), 2);
    EXPECT_EQ(platform::ReviewService::Launches(), 2);
    EXPECT_TRUE(pages.empty());
}

TEST_F(Rating, TheSimpleReviewRequestsAndLaunchesInOneGoAndGivesUpQuietly) {
    // Nothing asks for the review here: the component launches it by itself once created, and the
    // card is there to be closed.
    GameObject::Create("InAppReview")->AddComponent<InAppReview>();
    CloseReviewCard();
    EXPECT_EQ(Count("In app Review Successfull!"), 1u);

    platform::ReviewService::SetOutcome(platform::ReviewOutcome::LaunchFails);
    InAppReview::Instance->ShowInGameRating();
    Seconds(1.5f);
    // The log was not cleared, so the one line is still that of the first review and the failed
    // launch added none.
    EXPECT_EQ(Count("In app Review Successfull!"), 1u);
    EXPECT_TRUE(pages.empty());
}

}  // namespace
