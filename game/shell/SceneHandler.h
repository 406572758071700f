#pragma once
#include <memory>

#include "game/shell/AllScenes.h"

namespace engine {
class AsyncOperation;
}

// The one way screens change scenes, and which level scene the selected mode plays in.
class SceneHandler {
public:
    // Replaces the current scene (at the start of the next frame).
    static void LoadScene(AllScenes scene);
    // Loads in the background; the caller may hold back activation through the operation.
    static std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(AllScenes scene);
    // The active scene again, by its build index.
    static void ReloadActiveScene();
    // Kitchen for the Kitchen mode, Lawn for any other.
    static AllScenes SceneToLoad();
    // The turn-over scene of the selected mode: KitchenTurnOver for the Kitchen mode, LawnTurnOver for any other.
    static AllScenes TurnOverSceneToLoad();
};
