#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}  // namespace engine
class DisplayMonsterData;

// The monster screen: the five monsters with ownership, unlock progress and the chosen one. An
// unlocked monster is claimed through a rewarded ad; an owned one can be chosen to hunt.
class MonsterSelection : public engine::Component {
public:
    using ButtonRef = engine::Ref<engine::Button>;

    ButtonRef SelectBtn;
    ButtonRef ClaimBtn;
    // One per Monsters value, in order.
    std::vector<engine::Ref<DisplayMonsterData>> AllMonster;

    void Awake() override;
    void Start() override;

    void SelectMonster(std::int32_t index);
    void SelectMonsterNow(std::int32_t index);
    void InitializeSelection();

    std::int32_t ShownMonster() const { return m_SelectedMonster; }

    // The controls content binds: "SelectMonster(0)" to "SelectMonster(4)" and
    // "InitializeSelection()"; each holds the buttons whose clicks call that handler.
    static const std::vector<std::string>& ControlNames();
    std::vector<ButtonRef> BoundControls(const std::string& control) const;
    void SetBoundControls(const std::string& control, std::vector<ButtonRef> buttons);

private:
    void RefreshList();
    void ClaimMonster();
    DisplayMonsterData* Entry(std::int32_t i) const;
    void RunControl(const std::string& control);

    std::int32_t m_LastSelectedMonster = 0;
    std::int32_t m_SelectedMonster = 0;
    std::map<std::string, std::vector<ButtonRef>> m_Controls;
};
