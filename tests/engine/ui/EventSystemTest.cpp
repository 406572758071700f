/*
 * Checks which dispatcher is the current one and when touches reach a button, with a click counter
 * as the proof. Dispatchers queue in the order they are enabled, and the head of the queue serves
 * the scene. A test changes one scene step by step, so the expected counts build on earlier taps.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputModule.h"

using namespace engine;

namespace {

class CurrentDispatcher : public UiFixture {
protected:
    CurrentDispatcher() {
        Canvas* canvas = MakeCanvas("Canvas");
        Make<Button>("Play", canvas, {0, 0}, {200, 80})->onClick.AddListener([this] { ++clicks; });
    }
    EventSystem* Dispatcher(const std::string& name, bool withModule) {
        GameObject* go = GameObject::Create(name);
        if (withModule) go->AddComponent<InputModule>();
        return go->AddComponent<EventSystem>();
    }
    int clicks = 0;
};

TEST_F(CurrentDispatcher, TheFirstEnabledIsCurrentAndALaterOneTakesOverOnlyWhenItGoes) {
    EXPECT_EQ(UISystem::CurrentEventSystem(), nullptr);
    Tap({640, 360});
    EXPECT_EQ(clicks, 1) << "a scene without a dispatcher is served by the UI system";

    EventSystem* first = Dispatcher("First", true);
    EventSystem* second = Dispatcher("Second", true);
    EXPECT_EQ(UISystem::CurrentEventSystem(), first);
    Tap({640, 360});
    EXPECT_EQ(clicks, 2) << "two dispatchers still hand out one click";

    first->SetEnabled(false);
    EXPECT_EQ(UISystem::CurrentEventSystem(), second);
    first->SetEnabled(true);
    EXPECT_EQ(UISystem::CurrentEventSystem(), second) << "enabling again queues it behind";
    // Destroying the current dispatcher hands the role to the one enabled again above, which had
    // queued behind it.
    Object::Destroy(&second->gameObject());
    Frame();
    EXPECT_EQ(UISystem::CurrentEventSystem(), first);
}

TEST_F(CurrentDispatcher, WithoutAnEnabledInputModuleTheCurrentOneTakesNoTouches) {
    EventSystem* current = Dispatcher("Events", true);
    InputModule* module = current->GetComponent<InputModule>();
    module->SetEnabled(false);
    Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui->ActiveTouches(), 0u);

    // A finger already down when the module goes lets go without a click.
    module->SetEnabled(true);
    Down({640, 360});
    module->SetEnabled(false);
    // The press was dropped with the module, so this up has nothing to complete; the tap below
    // then counts 1, which shows that no touch was left behind.
    Up({640, 360});
    EXPECT_EQ(clicks, 0);
    module->SetEnabled(true);
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);

    // Asked again within the frame, the answer follows a module on its way out at once.
    EXPECT_TRUE(UISystem::TakesInput());
    Object::Destroy(module);
    EXPECT_FALSE(UISystem::TakesInput());
    Frame();
    EXPECT_FALSE(UISystem::TakesInput());
    // The EventSystem is still there without its module, so the UI system does not step in as it
    // does for a scene with no dispatcher at all.
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
