#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/data/SingletonX.h"
#include "game/level/AllProps.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Joystick;
class Template;
class Text;
}  // namespace engine
class PlayerStats;
class ScreenFadeX;

// The hide level's screen: the panels the director and the monsters ask for, the hide
// countdown, the end panel with its rewards, and the handlers of the level's controls.
class UIManager : public SingletonX<UIManager> {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;  // a scene object, or a scene point
    using TemplateRef = std::shared_ptr<engine::Template>;
    using TextRef = engine::Ref<engine::Text>;
    using ImageRef = engine::Ref<engine::Image>;
    using ButtonRef = engine::Ref<engine::Button>;
    using Picture = std::string;  // a picture name the front end resolves

    ObjectRef GameEndScreen;
    TemplateRef PlayerStatsTemplate;
    ObjectRef PlayerStatsTemplateParent;
    TextRef LevelStatusText;
    TextRef LevelRewardText;
    ButtonRef RewardedCoinsBtn;
    TextRef RewardedCoinsText;
    TextRef LevelTotalCoins;
    engine::Color VictorySprite = engine::Color::White();
    Picture PlayerEmojiColor;
    engine::Color LoseSprite = engine::Color::White();
    Picture VictoryEmoji;
    Picture LoseEmoji;
    std::vector<engine::Ref<PlayerStats>> AllPlayerFinalData;
    ObjectRef DiscoveredPanel;
    ImageRef DiscoveredImage;
    TextRef DiscoveredText;
    ObjectRef MobileInputs;
    engine::Ref<engine::Joystick> joyStick;
    ObjectRef FindingPlayers;
    ObjectRef TimerObject;
    ObjectRef RecObject;
    ObjectRef HideBtn;
    ObjectRef RestartBtn;
    TextRef timerText;
    ImageRef timerFill;
    float timeToHide = 30.0f;
    float countdownTime = 0.0f;
    bool isTimerRunning = false;
    engine::Ref<ScreenFadeX> ScreenFade;
    ButtonRef Get2xBtn;
    TextRef CoinsTxt;
    ButtonRef Claim;
    ButtonRef Retry;
    ObjectRef EnvRewardPanel;
    ImageRef EnvFillImage;
    TextRef EnvUnlockPer;
    ObjectRef EnvActionButtons;
    ObjectRef MonsterRewardPanel;
    ImageRef MonsterBaseImage;
    ImageRef MonsterFillImage;
    std::vector<Picture> MonsterFillBase;
    TextRef MonsterUnlockPer;
    ObjectRef MonsterActionButtons;
    int MonsterUnlockingIndex = 0;
    ObjectRef WaitPanel;
    TextRef Counter321;
    ObjectRef ScanPanel;
    ObjectRef ScanInfo;
    ImageRef ScanImage;
    std::vector<ImageRef> AICaughtEmojies;
    Picture UncaughtSprite;
    Picture CaughtSprite;
    ObjectRef ChooseRolePanel;
    TemplateRef ChooseProp;
    std::vector<Picture> PropsSprites;
    ObjectRef ChoosePropParent;
    ImageRef MonsterIcon;
    std::vector<Picture> MonsterSprites;
    bool levelCompleted = false;
    int MonsterIndex = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Called by the director and the monsters.
    void RoleSelection();
    engine::Button* ChooseRoleBtns(AllProps PropType);
    void AbortRoleSelection();
    void TimerUI(bool val);
    void MobileUI(bool val);
    void HideButton(bool val);
    void RecordScreen(bool val);
    void RestartButton(bool val);
    void FindingPlayersUI(bool val);
    // The 3-2-1 countdown ending in "Hunt Begins"; the director awaits it.
    engine::Routine WaitForAIToHide(int CountDown);
    void WaitAndHideAI();
    void ScanUI();
    void Scanning(float timeToScan);
    void AbortScanning();
    void UpdateCaughtUI(int count);
    void PlayerDiscovered(std::string PID, Picture IDPhoto);
    void LevelEndPopup(bool RoundWin);

    // Handlers of the screen's controls.
    void PauseGame();
    void ResumeGame();
    void RetryLevel();
    void RetryOnFailed();
    void LoadMainMenu();
    void LoadNextLevel();
    void ResetGame();
    void DoubleCoinsReward();
    void SkipLevel();
    void ClaimEnvironment(bool val);
    void ClaimMonster(bool val);
    void FadeRoutine(float duration, float interval, std::function<void()> onInterval);

    // The controls content binds to the handlers: "PauseGame()", "ClaimEnvironment(true)"...
    // Each names the buttons whose clicks call that handler.
    static const std::vector<std::string>& ControlNames();
    std::vector<ButtonRef> BoundControls(const std::string& control) const;
    void SetBoundControls(const std::string& control, std::vector<ButtonRef> buttons);
    // Panels a click shows or hides (a pause panel): pairs of (clicked button's object, panel).
    std::vector<ObjectRef> ShowOnClick;
    std::vector<ObjectRef> HideOnClick;

private:
    void UpdateTimerDisplay();
    bool RolePanelOpen() const;
    void DisabelJoyStick();
    void OpenGameEndPanel(bool RoundWin);
    void ProgressionEvent(const std::string& Status);
    void UpdateCoinsUI(float multiplier);
    void CheckForReward();
    void MonsterUnlock();
    bool ModeSwitch();
    engine::Routine FillRoutine(ImageRef lerpImage, float startAmount, float endAmount, float lerpDuration,
                                std::function<void()> OnComplete);
    engine::Routine WaitAndAction(float waitTime, std::function<void()> action);
    void RunControl(const std::string& control);
    void BindControls();
    void BindButton(engine::Button& button, const std::string& control);
    void BindToggles(const std::vector<ObjectRef>& pairs, bool show);
    static void PlaceInGrid(engine::GameObject& item, const ObjectRef& parent);
    int LevelCoinsReward() const;

    std::map<std::string, std::vector<ButtonRef>> m_Controls;
    bool m_ControlsBound = false;
    bool m_EnvStepRun = false;
    bool m_MonsterStepRun = false;
};
