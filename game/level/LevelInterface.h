#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Joystick;
class Template;
class Text;
}  // namespace engine
class LevelDirector;
class PlayerStats;
class ScreenFadeX;

// What the two level screens (the hide level's and the turn-over level's) have in common: the play
// panels, the countdown, the hunt displays, the end panel with its board and rewards, and the
// handlers of the level's controls. Each screen supplies where they differ.
class LevelInterface : public engine::Component {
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
    Picture VictoryEmoji;
    Picture LoseEmoji;
    std::vector<engine::Ref<PlayerStats>> AllPlayerFinalData;
    ObjectRef DiscoveredPanel;
    TextRef DiscoveredText;
    ObjectRef MobileInputs;
    engine::Ref<engine::Joystick> joyStick;
    ObjectRef FindingPlayers;
    ObjectRef TimerObject;
    ObjectRef RecObject;
    ObjectRef RestartBtn;
    TextRef timerText;
    ImageRef timerFill;
    float timeToHide = 30.0f;
    float countdownTime = 0.0f;
    bool isTimerRunning = false;
    engine::Ref<ScreenFadeX> ScreenFade;
    ButtonRef Get2xBtn;
    TextRef CoinsTxt;
    // Beside the coins figure: what it is when it is not the plain reward (half of it, doubled).
    TextRef CoinsNote;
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
    bool levelCompleted = false;

    // The level screen of the scene, of either kind.
    static LevelInterface* Current();

    void Update() override;

    // Called by the director and the monsters.
    void TimerUI(bool val);
    void MobileUI(bool val);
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
    std::vector<ButtonRef> BoundControls(const std::string& control) const;
    void SetBoundControls(const std::string& control, std::vector<ButtonRef> buttons);
    // Panels a click shows or hides (a pause panel): pairs of (clicked button's object, panel).
    std::vector<ObjectRef> ShowOnClick;
    std::vector<ObjectRef> HideOnClick;

protected:
    // The controls both screens bind.
    static const std::vector<std::string>& SharedControlNames();
    // The director whose board and level object the end panel reads.
    virtual LevelDirector* Director() const = 0;
    // A panel of the screen keeps the level still (time scale 0) while it is open.
    virtual bool HoldsLevel() const { return false; }
    // The countdown has just run out.
    virtual void OnCountdownOver() {}
    // The end panel has shown its outcome (title, coins, rewards started); the board comes next.
    virtual void OnOutcomeShown(bool RoundWin) { (void)RoundWin; }
    // The end panel's board is built.
    virtual void OnBoardBuilt() {}
    // The background (and any highlight) of a board row; the face is already set.
    virtual void StyleRow(engine::GameObject& row, engine::Image* background, engine::Text* pid,
                          const PlayerStats& record) = 0;
    // The monster panel's pictures for the monster being unlocked (entry `picture` of the arrays).
    virtual void ShowMonsterPictures(int picture);
    // Runs the handler a control names; false when the name is not one of this screen's.
    virtual bool RunControl(const std::string& control);

    // Scene start: the gauges fill, the controls are bound.
    void PrepareScreen();
    // The screen as a level starts: banner, play panels hidden, the countdown stopped.
    void ResetPlayPanels();
    // The caught-hider popup with `text` for 1 s.
    void ShowDiscovered(const std::string& text);
    void OpenGameEndPanel(bool RoundWin);
    void ProgressionEvent(const std::string& Status);
    void UpdateCoinsUI(float multiplier);
    void LayOutCoinControls();
    void CheckForReward();
    void MonsterUnlock();
    bool ModeSwitch();
    // With a label, the label reads the gauge's own fill as a whole percentage at every step, so the
    // figure and the bar never disagree on screen.
    engine::Routine FillRoutine(ImageRef lerpImage, float startAmount, float endAmount, float lerpDuration,
                                std::function<void()> OnComplete, TextRef label = {});
    engine::Routine WaitAndAction(float waitTime, std::function<void()> action);
    static void PlaceInGrid(engine::GameObject& item, const ObjectRef& parent);
    int LevelCoinsReward() const;
    void ContentError(const std::string& what) const;

    static void Show(const ObjectRef& obj, bool on);
    template <class W>
    static void ShowWidget(const engine::Ref<W>& w, bool on) {
        if (W* widget = w.Get()) widget->gameObject().SetActive(on);
    }
    static void SetText(const TextRef& t, std::string value);
    // The shortest decimal form that reads back as the same float: 50, 12.5, 100.
    static std::string Shortest(float v);

private:
    void UpdateTimerDisplay();
    void BuildBoard();
    void BindControls();
    void BindButton(engine::Button& button, const std::string& control);
    void BindToggles(const std::vector<ObjectRef>& pairs, bool show);

    std::map<std::string, std::vector<ButtonRef>> m_Controls;
    bool m_ControlsBound = false;
    bool m_EnvStepRun = false;
    bool m_MonsterStepRun = false;
    float m_ClaimHomeX = 0.0f;  // where the scene put Claim, beside double coins
    bool m_ClaimHomeKept = false;
};
