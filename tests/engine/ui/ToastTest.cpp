/*
 * Checks that a toast shows its text, takes a newer message in place, and goes away by real time
 * while the game is paused.
 */
#include "UiFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"

using namespace engine;

namespace {

TEST_F(UiFixture, ToastShowsForItsSecondsOfRealTimeAndANewOneReplacesIt) {
    EXPECT_EQ(Toast::Current(), nullptr);
    Time::SetTimeScale(0.0f);  // paused: the message still goes away
    Toast* t = Toast::Show("No Internet Connection", 1.0f);
    ASSERT_NE(t, nullptr);
    Frame();
    auto texts = UISystem::VisibleTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].label, "No Internet Connection");
    Frame(30);
    EXPECT_EQ(Toast::Show("Ad not available"), t);
    Frame(60);
    // This is 91 frames after the first Show and 60 after the second; 61 frames later the toast is
    // gone.
    EXPECT_EQ(Toast::Current(), t);
    EXPECT_EQ(UISystem::VisibleTexts().at(0).label, "Ad not available");
    Frame(61);
    EXPECT_EQ(Toast::Current(), nullptr);
    EXPECT_TRUE(UISystem::VisibleTexts().empty());
    Time::SetTimeScale(1.0f);
}

}  // namespace
