/*
 * A shared test fixture that runs game code in fixed frames, presses buttons with simulated
 * touches and collects what was logged and which pages were opened. The preferences, services, log
 * and browser handler are static and outlive a test, so they are reset both before and after each
 * one. Derived fixtures can use the engine in their own constructors, since everything here is set
 * up in the constructor.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "platform/consent/ConsentService.h"
#include "platform/phone/UrlOpener.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/review/ReviewService.h"

// An engine with the UI, the log caught, an empty preference store, the services as in a new
// process, and a browser that only counts the pages it is asked to open.
class ServicesTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    ServicesTest() {
        engine.AddSystem<engine::UISystem>();
        engine::PlayerPrefs::DeleteAll();
        platform::ConsentService::ResetForTests();
        platform::RemoteConfigService::ResetForTests();
        platform::ReviewService::ResetForTests();
        engine::Log::SetEnabled(true);
        engine::Log::AddSink(log);
        // The handler holds this fixture's address, so the destructor must take it out before the
        // page list goes. Reporting Opened lets the caller carry on as after a real success.
        platform::UrlOpener::SetHandler([this](const std::string& url) {
            pages.push_back(url);
            return platform::UrlOpener::Result::Opened;
        });
    }
    // The body runs while the engine and its objects still exist; the members go afterwards, the
    // engine last because it is declared first.
    ~ServicesTest() override {
        platform::UrlOpener::SetHandler(nullptr);
        engine::Log::RemoveSink(log);
        engine::Log::SetEnabled(false);
        platform::ConsentService::ResetForTests();
        platform::RemoteConfigService::ResetForTests();
        platform::ReviewService::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    // Adding a half rounds to the nearest frame: 0.5 seconds gives 30 even if the division lands
    // slightly below it.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    // Finds the first visible button whose path ends in the name, so a short name can match more
    // than one. A hit costs three frames of game time; a miss returns false and runs none.
    bool Tap(const std::string& name) {
        for (const auto& b : engine::UISystem::VisibleButtons()) {
            if (b.path.size() < name.size() || b.path.compare(b.path.size() - name.size(), name.size(), name) != 0)
                continue;
            // The centre is worked out before a frame runs, and the loop is left right after the
            // tap, so a list changed by the tap is not walked further.
            const engine::Vector2 c{b.rect.x + b.rect.width * 0.5f, b.rect.y + b.rect.height * 0.5f};
            engine::Input::State().TouchDown(0, c);
            Frames(1);
            engine::Input::State().TouchUp(0, c);
            Frames(2);
            return true;
        }
        return false;
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    size_t Count(const std::string& text) const {
        size_t n = 0;
        for (const auto& l : log->Lines())
            if (l.text.find(text) != std::string::npos) ++n;
        return n;
    }

    engine::Engine engine;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();
    std::vector<std::string> pages;
};
