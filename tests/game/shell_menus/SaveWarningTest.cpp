#include "game/shell/SaveWarningPanel.h"
#include "tests/game/shell_menus/MenuTest.h"

namespace {

class SaveWarning : public MenuTest {};

TEST_F(SaveWarning, SaysWhereAndWhyOverEveryScreenUntilThePlayerClosesIt) {
    Load("Splash");
    ASSERT_TRUE(SaveWarningPanel::Show("Data folder: /srv/x", "Why: Read-only file system"));
    engine.Frame(kFrame);
    EXPECT_EQ(TextOf("SaveWarning/Panel/Window/Where"), "Data folder: /srv/x");
    EXPECT_EQ(TextOf("SaveWarning/Panel/Window/Why"), "Why: Read-only file system");
    // Over the policy panel: a touch on its accept control reaches the warning instead.
    EXPECT_EQ(Pressable("SaveWarning/"), std::vector<std::string>{"Panel/Window/OkBtn"});
    engine::Button* accept = ButtonAt("SplashUI/PPPanel/Window/Accept");
    ASSERT_TRUE(accept && accept->IsVisible());
    EXPECT_NE(engine::UISystem::PointerTarget(accept->ScreenRect().center()), accept);

    // A second warning updates the one shown.
    SaveWarningPanel::Show("Data folder: /srv/y", "Why: No space left on device");
    EXPECT_EQ(TextOf("SaveWarning/Panel/Window/Where"), "Data folder: /srv/y");

    Load("MainMenu");
    EXPECT_TRUE(Shown("SaveWarning/Panel"));
    Tap("SaveWarning/Panel/Window/OkBtn");
    EXPECT_EQ(SaveWarningPanel::Current(), nullptr);
    EXPECT_EQ(Object("SaveWarning"), nullptr);
}

}  // namespace
