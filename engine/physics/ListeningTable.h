#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/PhysicsEntries.h"

namespace engine {
class GameObject;
}

namespace engine::detail {

// Who hears one physics world's contacts: the tags its listeners name (one bit each) and the
// colliders' and bodies' Listening records worked out under them. Each world keeps its own, so a
// world made later in the process starts with no tags named.
class ListeningTable {
public:
    // Once a step (nothing in the hierarchy changes during one).
    void TakeKey();
    const Listening& Of(ColliderEntry& e) {
        if (e.listening.key != m_Key) WorkOut(e);
        return e.listening;
    }
    const Listening& Of(const btCollisionObject* o) {
        if (o->getUserIndex() == kTagSolo) return Of(*static_cast<ColliderEntry*>(o->getUserPointer()));
        if (o->getUserIndex() != kTagBody) return kEveryone;
        auto& b = *static_cast<BodyEntry*>(o->getUserPointer());
        if (b.listening.key != m_Key) WorkOut(b);
        return b.listening;
    }
    // Bumped when a listener's reaction or an object's tag bits change: answers kept from before
    // were worked out under the old ones.
    uint64_t Changes() const { return m_Changes; }

    // Would anyone on either side react to this kind of contact between them?
    static bool Reacts(const Listening& a, const Listening& b, bool trigger) {
        return trigger ? ((a.triggersFrom & b.tags) | (b.triggersFrom & a.tags)) != 0
                       : ((a.collisionsFrom & b.tags) | (b.collisionsFrom & a.tags)) != 0;
    }

private:
    // An object that is none of ours: anyone may hear it.
    static constexpr Listening kEveryone{1, ~uint64_t{0}, ~uint64_t{0}, ~uint64_t{0}};

    uint64_t TagBit(std::string_view tag) const;
    uint64_t ReactsToBits(std::string_view tag);
    void AddListenersOn(const GameObject& go, Listening& l);
    void Refresh(Listening& l, const Listening& fresh);
    [[gnu::noinline]] void WorkOut(ColliderEntry& e);
    [[gnu::noinline]] void WorkOut(BodyEntry& b);

    std::vector<std::string> m_Tags;
    uint64_t m_Changes = 0;
    // What a record's key is made of: the hierarchy (components, tags) and the tags named so far.
    uint64_t m_Key = 1;  // 0 marks a record never worked out
};

}  // namespace engine::detail
