#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/data/SingletonX.h"
#include "game/shell/AllScenes.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class CameraLerper;

// The main menu: coins, mode and overall progress, the free-coins offer, the way into the character
// and monster screens, and the start of the next level behind a two-phase loading bar.
class MainMenuHandler : public SingletonX<MainMenuHandler> {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;
    using ImageRef = engine::Ref<engine::Image>;
    using ButtonRef = engine::Ref<engine::Button>;

    ObjectRef MainPanel;
    ObjectRef CommonPanel;
    ObjectRef FreeCoinsPanel;
    // On the free-coins panel: what a purchase lacked, when that is why it opened (may be empty).
    TextRef ShortfallTxt;
    TextRef CoinsTxt;
    TextRef ModeText;
    ObjectRef CharacterSelectionPanel;
    ObjectRef MonsterSelectionPanel;
    ObjectRef LoadingPanel;
    ImageRef LoadingFill;
    // Seconds for the second half of the loading bar (0 to 5).
    float LoadingDuration = 1.0f;
    engine::Ref<CameraLerper> m_Camera;
    ObjectRef MainLookAt;
    ObjectRef CharacterSelectionLookAt;
    ImageRef trackFill;
    TextRef levelAchieved;
    ObjectRef Kitchen;
    ObjectRef Lawn;
    ObjectRef _CharAndMons_SelectionBtn;

    void Awake() override;
    void Start() override;

    void StartGame();
    // Starts the turn-over level of the selected mode.
    void StartTurnOver();
    void SelectMode_Career();
    void SelectMode_Battle();
    void SelectMode_Free();
    void ShowFreeCoinsPanel(bool value);
    // A purchase of `price` failed for want of coins: the free-coins panel, saying by how much.
    void ShowCoinsShortfall(std::int32_t price);
    void GetExtraCoins();
    void GetExtraCoins(std::int32_t val);
    void UpdateCoins();
    void CharacterSelection_Open();
    void CharacterSelection_Close();
    void MonsterSelection_Open();
    void MonsterSelection_Close();

    // The controls content binds: "StartGame()", "ShowFreeCoinsPanel(true)"...; each holds the
    // buttons whose clicks call that handler.
    static const std::vector<std::string>& ControlNames();
    std::vector<ButtonRef> BoundControls(const std::string& control) const;
    void SetBoundControls(const std::string& control, std::vector<ButtonRef> buttons);

    static constexpr std::int32_t kExtraCoins = 500;

private:
    void LoadLevel(AllScenes scene);
    void GrantExtraCoins(std::int32_t val);
    engine::Routine LevelLoad(AllScenes scene);
    void RunControl(const std::string& control);

    std::map<std::string, std::vector<ButtonRef>> m_Controls;
};
