#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PropsManager;
class AIManager;
class PlayerManager;

// A props region: the trigger volume that knows which kinds of prop belong in it.
class PropsRegionHandler : public engine::Component {
public:
    std::vector<engine::Ref<PropsManager>> RegionProps;
    std::vector<engine::Ref<PropsManager>> OtherProps;
    std::vector<engine::Ref<PropsManager>> IrrelevantProps;
    std::vector<engine::Ref<PropsManager>> OtherExpectedProps;
    engine::Ref<AIManager> _AIManager;
    engine::Ref<PlayerManager> _PlayerManager;
    // Where this region is, as a hint says it: "on the shelves", "by the stove".
    std::string HidingPlace;
    // A faint glow over the region, shown while a newcomer hides a prop that belongs here.
    engine::Ref<engine::GameObject> Glow;

    // Out-of-place hider props: those of OtherProps whose kind is neither among RegionProps nor
    // OtherExpectedProps. Entries whose prop has left the level are skipped.
    void UpdateIrrelevantProps();
    // Removes the first entry that is `prop`, if there is one.
    void RemoveFirst(const PropsManager* prop);

    // The region follows the computer hiders only.
    static constexpr engine::ContactFilter kReactsTo{.triggersFromTag = "AI", .collisionsFromTag = {}};
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
