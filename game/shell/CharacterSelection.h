#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class Scrollbar;
class Text;
}  // namespace engine
class DisplayCharacterData;

// The character screen: the twelve characters in a list with one model on the stage. Owned ones
// can be chosen, those sold for coins bought, those unlocked by ads counted down ad by ad.
class CharacterSelection : public engine::Component {
public:
    using ButtonRef = engine::Ref<engine::Button>;
    using TextRef = engine::Ref<engine::Text>;

    engine::Ref<engine::Scrollbar> verticalscroll;
    ButtonRef CharSelectBtn;
    ButtonRef CharNextBtn;
    ButtonRef CharBuyBtn;
    ButtonRef CharWatchAdCar;
    // One per roster index, in CharacterName order.
    std::vector<engine::Ref<DisplayCharacterData>> AllCharacters;
    TextRef CharBuyingCostTxt;
    TextRef CharAdCountText;

    void Awake() override;
    void Start() override;

    // The list's scroll animation, as the screen opens.
    void OpenSelection();
    void SelectCharacterNow();
    void BuyCharacter();

    // The character whose model is on the stage.
    std::int32_t ShownCharacter() const { return m_SelectedChar; }

    // The controls content binds: "OpenSelection()"; it holds the buttons whose clicks call it.
    static const std::vector<std::string>& ControlNames();
    std::vector<ButtonRef> BoundControls(const std::string& control) const;
    void SetBoundControls(const std::string& control, std::vector<ButtonRef> buttons);

private:
    void SetUp();
    void RefreshList();
    void ShowCharacter(std::int32_t j);
    void UpdateCharacter();
    void WatchAdForCharacter();
    void Confirm();
    DisplayCharacterData* Entry(std::int32_t i) const;
    std::int32_t PriceOf(std::int32_t i) const;
    engine::Routine ScrollList();
    engine::Routine SelectAfter(std::int32_t unlocked, float seconds);

    std::int32_t m_LastSelectedChar = 0;
    std::int32_t m_SelectedChar = 0;
    bool m_UnlockSettling = false;  // the 0.3 s between an ad unlock and its choice
    std::map<std::string, std::vector<ButtonRef>> m_Controls;
};
