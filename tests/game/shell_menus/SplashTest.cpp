/*
 * Follows the splash scene from the privacy policy to the main menu. Until the policy is accepted,
 * neither the ad networks nor the loading bar may start; acceptance is stored, so a later launch
 * goes straight to loading. The bar runs on time, and the menu becomes active only once it has
 * filled. A last test feeds the loader a broken splash and reads its error.
 */
#include "engine/core/Engine.h"
#include "game/monetization/MonetizationRegistration.h"
#include "game/shell/SplashHandler.h"
#include "tests/game/shell_menus/MenuTest.h"

namespace {

class Splash : public MenuTest {
protected:
    float Bar() { return FillOf("SplashUI/LoadingPanel/FillBar"); }
};

TEST_F(Splash, FirstLaunchWaitsForThePolicyThenLoadsTheMenuBehindATimedBar) {
    Load("Splash");
    EXPECT_TRUE(Shown("SplashUI/PPPanel"));
    EXPECT_FALSE(Shown("SplashUI/LoadingPanel"));
    // Four times the bar's 5 s, so a timer running behind the policy panel would have reached the
    // menu by now.
    Run(20.0f);  // a player who does not answer
    EXPECT_EQ(Active(), "Splash");
    EXPECT_FALSE(Logged("Ads: Initialize_AdNetworks"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PrivacyPolicy"));

    Tap("SplashUI/PPPanel/Window/Accept");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PrivacyPolicy"), 1);
    EXPECT_FALSE(Shown("SplashUI/PPPanel"));
    EXPECT_TRUE(Shown("SplashUI/LoadingPanel"));
    EXPECT_TRUE(Logged("Ads: Initialize_AdNetworks"));
    ASSERT_FALSE(OneShots().empty());
    EXPECT_EQ(OneShots().back(), "UIClick");

    // The bar measures time: 5 s of it, whatever the loading takes.
    Run(2.5f);
    // 2.5 s of 5 s is half the bar; the tolerance of 0.02 allows for 0.1 s of frame steps.
    EXPECT_NEAR(Bar(), 0.5f, 0.02f);
    Run(2.3f);
    // 4.8 s have passed, just short of the 5 s, so the menu must still be waiting.
    EXPECT_EQ(Active(), "Splash");
    EXPECT_TRUE(RunUntil([&] { return Active() == "MainMenu"; }, 1.0f));
}

TEST_F(Splash, AnAcceptedPolicyGoesStraightToLoading) {
    engine::PlayerPrefs::SetInt("PrivacyPolicy", 1);
    Load("Splash");
    EXPECT_FALSE(Shown("SplashUI/PPPanel"));
    EXPECT_TRUE(Shown("SplashUI/LoadingPanel"));
    EXPECT_TRUE(Logged("Ads: Initialize_AdNetworks"));
    EXPECT_GT(Bar(), 0.0f);
    Run(4.8f);
    EXPECT_EQ(Active(), "Splash");
    EXPECT_TRUE(RunUntil([&] { return Active() == "MainMenu"; }, 1.0f));
}

TEST_F(Splash, TheVisitControlOpensThePolicyAndLeavesThePanelUp) {
    Load("Splash");
    Tap("SplashUI/PPPanel/Window/Visit");
    EXPECT_TRUE(Logged("Ads: VisitPrivacyPolicy"));
    EXPECT_EQ(OneShots(), std::vector<std::string>{"UIClick"});
    EXPECT_TRUE(Shown("SplashUI/PPPanel"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PrivacyPolicy"));
    // Longer than the 5 s bar: visiting the policy must not count as accepting it.
    Run(6.0f);
    EXPECT_EQ(Active(), "Splash");
}

TEST_F(Splash, ALoadingTimeOfZeroFillsTheBarAtOnce) {
    engine::PlayerPrefs::SetInt("PrivacyPolicy", 1);
    // Loads the scene without running a frame, so that loadingTime can be changed before the bar
    // first moves. Zero is the edge case, since elapsed time divided by it gives no usable fill.
    engine.LoadSceneNow(0);
    engine::Engine::Get().FindObjectOfType<SplashHandler>()->loadingTime = 0.0f;
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_TRUE(RunUntil([&] { return Active() == "MainMenu"; }, 0.2f));
}

// The scene's controls, as content binds them.
TEST(SplashContent, TheSplashKeepsItsPlayerOutOfNoWhere) {
    engine::Engine engine;
    engine::RegisterEngineComponents();
    RegisterShellComponents();
    RegisterServicesComponents();
    RegisterMonetizationComponents();
    engine::Resources::SetRoot(BLENDIN_CONTENT_DIR);
    // Several faults are put into one scene, and the checks below expect all of them in a single
    // message. The loader therefore has to collect problems instead of stopping at the first.
    const std::string broken = R"({"objects": [{"name": "UI", "components": [{"type": "SplashHandler",
        "PPPanel": {"ref": "UI"}, "LoadingPanel": {"ref": "UI"}, "loadingTime": 12}]}]})";
    engine::Scene scene("Splash", 0);
    try {
        engine::ContentLoader::BuildSceneFromText(scene, broken, "content/scenes/Splash.json");
        FAIL() << "a splash without its accept control and bar loaded";
    } catch (const engine::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("content/scenes/Splash.json"), std::string::npos) << what;
        EXPECT_NE(what.find("FillBar"), std::string::npos) << what;
        EXPECT_NE(what.find("loadingTime"), std::string::npos) << what;
        EXPECT_NE(what.find("AcceptOurPrivacyPolicy()"), std::string::npos) << what;
    }
}

}  // namespace
