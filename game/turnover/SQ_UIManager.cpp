/*
 * Fills in the turn-over level's own parts of the shared level screen: its panels at the start,
 * the discovery message, the reason for the end, the result rows and the monster pictures.
 */
#include "game/turnover/SQ_UIManager.h"

#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/PlayerStats.h"
#include "game/monetization/AdsManager.h"
#include "game/turnover/SQ_GameManager.h"

void SQ_UIManager::Awake() {
    Register(this);
    PrepareScreen();
}

void SQ_UIManager::Start() {
    ResetPlayPanels();
    ProgressionEvent("Start");
    Show(MobileInputs, false);
}

LevelDirector* SQ_UIManager::Director() const { return SQ_GameManager::Instance(); }

void SQ_UIManager::PlayerDiscovered(std::string PID) { ShowDiscovered(PID + "\nDiscovered"); }

// Only stores the text. OnOutcomeShown displays it, so the reason has to be given before the
// outcome is shown.
void SQ_UIManager::ExplainEnd(std::string why) { m_EndWhy = std::move(why); }

void SQ_UIManager::OnOutcomeShown(bool) {
    SetText(EndReason, m_EndWhy);
    // With no reason stored, the widget is hidden.
    ShowWidget(EndReason, !m_EndWhy.empty());
}

void SQ_UIManager::OnBoardBuilt() { AdsManager::ShowInterstitial("GamePlay_GameEnd"); }

void SQ_UIManager::StyleRow(engine::GameObject&, engine::Image* background, engine::Text*, const PlayerStats& record) {
    if (background) background->sprite = record.CaughtStatus ? LoseSprite : VictorySprite;
}

void SQ_UIManager::ShowMonsterPictures(int picture) {
    // The negative test comes first, since the cast would turn -1 into a huge index. The message
    // counts from 1, so picture 0 is reported as monster 1.
    if (picture < 0 || static_cast<size_t>(picture) >= MonsterBlurBase.size() ||
        static_cast<size_t>(picture) >= MonsterFillBase.size()) {
        ContentError("MonsterBlurBase and MonsterFillBase need a picture for monster " + std::to_string(picture + 1));
        return;
    }
    if (engine::Image* fill = MonsterFillImage.Get()) fill->sprite = MonsterFillBase[static_cast<size_t>(picture)];
    if (engine::Image* base = MonsterBaseImage.Get()) {
        base->sprite = MonsterBlurBase[static_cast<size_t>(picture)];
        // Called after the sprite is set, because the size is taken from it.
        base->SetNativeSize();
    }
}
