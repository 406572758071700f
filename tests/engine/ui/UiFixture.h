#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"

// An engine with the UI system and helpers to build widgets and touch them the way a player does.
class UiFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    UiFixture() { ui = engine.AddSystem<engine::UISystem>(); }

    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* c = go->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // A widget of type T under `parent`, anchored at the parent's centre.
    template <class T>
    T* Make(const std::string& name, engine::Component* parent, engine::Vector2 pos, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        T* w = go->AddComponent<T>();
        w->anchoredPosition = pos;
        w->sizeDelta = size;
        return w;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    void Down(engine::Vector2 p, int finger = 1) {
        engine::Input::State().TouchDown(finger, p);
        Frame();
    }
    void Move(engine::Vector2 p, int finger = 1) {
        engine::Input::State().TouchMove(finger, p);
        Frame();
    }
    void Up(engine::Vector2 p, int finger = 1) {
        engine::Input::State().TouchUp(finger, p);
        Frame();
        Frame();  // the touch is gone the frame after it ended
    }
    void Tap(engine::Vector2 p, int finger = 1) {
        Down(p, finger);
        Up(p, finger);
    }

    engine::Engine engine;
    engine::UISystem* ui = nullptr;
};
