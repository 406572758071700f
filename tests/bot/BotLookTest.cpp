#include <gtest/gtest.h>

#include "bot/Bot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The bot as the headless run drives it: it looks and acts, then the frame runs. The screen holds
// one prompt, the save warning, whose OK hides it.
class BotLook : public ::testing::Test {
protected:
    BotLook() {
        engine.AddSystem<engine::UISystem>();
        panel = engine::GameObject::Create("SaveWarning");
        panel->AddComponent<engine::Canvas>();
        engine::GameObject* ok = engine::GameObject::Create("OkBtn");
        ok->transform().SetParent(&panel->transform(), false);
        ok->AddComponent<engine::Image>();
        auto* button = ok->AddComponent<engine::Button>();
        button->sizeDelta = {240.0f, 90.0f};
        button->onClick.AddListener([this] {
            clickedAt.push_back(frame);
            panel->SetActive(false);
        });
    }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            player.Act(engine, kDt);
            engine.Frame(kDt);
            ++frame;
        }
    }

    engine::Engine engine;
    bot::Bot player{7};
    engine::GameObject* panel = nullptr;
    std::vector<int> clickedAt;
    int frame = 0;
};

TEST_F(BotLook, AnswersAPromptOnceAndNoticesItComingBack) {
    Run(5.0f);
    ASSERT_EQ(clickedAt.size(), 1u);  // the finger went up, the bot looked again: no second tap
    Run(1.0f);
    const int shownAt = frame;
    panel->SetActive(true);
    Run(5.0f);
    ASSERT_EQ(clickedAt.size(), 2u);
    // Seen at the next look at the latest (a tenth of a second), read for 0.8-2 s, then a tap of two
    // frames: never before it was shown could be read, never long after.
    const float took = static_cast<float>(clickedAt[1] - shownAt) * kDt;
    EXPECT_GE(took, 0.8f);
    EXPECT_LE(took, 2.0f + 0.1f + 4 * kDt);
}

}  // namespace
