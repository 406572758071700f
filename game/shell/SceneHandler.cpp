/*
 * Passes scene changes to the engine's SceneManager and derives the level scene from the selected
 * mode. Scenes are requested by the text ToString gives for the enum value, so that text must
 * match the scene's name.
 */
#include "game/shell/SceneHandler.h"

#include <string>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameData.h"

void SceneHandler::LoadScene(AllScenes scene) { engine::SceneManager::LoadScene(std::string(ToString(scene))); }

std::shared_ptr<engine::AsyncOperation> SceneHandler::LoadSceneAsync(AllScenes scene) {
    return engine::SceneManager::LoadSceneAsync(std::string(ToString(scene)));
}

void SceneHandler::ReloadActiveScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

AllScenes SceneHandler::TurnOverSceneToLoad() {
    // Builds on SceneToLoad, so the mode is tested in one place.
    return SceneToLoad() == AllScenes::Kitchen ? AllScenes::KitchenTurnOver : AllScenes::LawnTurnOver;
}

AllScenes SceneHandler::SceneToLoad() {
    return GameData::Instance().SelectedMode == GameModes::Kitchen ? AllScenes::Kitchen : AllScenes::Lawn;
}
