/*
 * Gives the service tests an engine they step by hand at 60 frames per second, with helpers that
 * run time forward and press buttons. Time passes only through Frames, which Seconds and Tap also
 * use, so waiting costs no real seconds.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "platform/consent/ConsentService.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/review/ReviewService.h"

// A fresh engine with the UI, an empty preference store and the services as in a new process.
class ServiceFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    ServiceFixture() {
        engine.AddSystem<engine::UISystem>();
        engine::PlayerPrefs::DeleteAll();
        platform::ConsentService::ResetForTests();
        platform::RemoteConfigService::ResetForTests();
        platform::ReviewService::ResetForTests();
    }
    // Runs before the engine member is destroyed, so the services are reset while it still exists.
    ~ServiceFixture() override {
        platform::ConsentService::ResetForTests();
        platform::RemoteConfigService::ResetForTests();
        platform::ReviewService::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    // Rounds to the nearest frame, so a quotient just under a whole number does not lose one: 0.6
    // s gives 36 frames.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    // Taps a visible button by its name or path ending, as a player does.
    bool Tap(const std::string& name) {
        for (const auto& b : engine::UISystem::VisibleButtons()) {
            // Compares the end of the path, and the length check keeps the subtraction from
            // wrapping. "Consent" would also match "Main/DoNotConsent", which is why tests pass
            // "Main/Consent".
            if (b.path.size() < name.size() || b.path.compare(b.path.size() - name.size(), name.size(), name) != 0)
                continue;
            const engine::Vector2 c{b.rect.x + b.rect.width * 0.5f, b.rect.y + b.rect.height * 0.5f};
            engine::Input::State().TouchDown(0, c);
            // Press and release fall in different frames, so the UI sees both. The centre was
            // worked out earlier, and b is not read once frames have run.
            Frames(1);
            engine::Input::State().TouchUp(0, c);
            Frames(2);
            return true;
        }
        return false;
    }

    engine::Engine engine;
};
