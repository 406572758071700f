/*
 * Tells which prop an object is from its name, and how high it reaches in the world. Top walks the
 * object's tree for colliders and stores the answer with the clocks, versions and shape keys it
 * rests on; TopStillHolds compares these on the next call, so a prop at rest needs no second walk.
 */
#include "game/level/PropsManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"

void PropsManager::AssignID() {
    if (auto id = AllPropsFromName(gameObject().name)) {
        _PropsID = *id;
        return;
    }
    engine::Log::Error("PropsManager: no ID could be assigned to the object '" + gameObject().name + "'");
}

namespace {

// The colliders of this tree, walked in place.
void CollectColliders(const engine::GameObject& go, std::vector<const engine::Collider*>& out) {
    for (const auto& c : go.Components()) {
        if (c->IsPendingDestroy()) continue;
        if (const auto* collider = engine::ComponentCast<engine::Collider>(c.get())) out.push_back(collider);
    }
    for (const engine::Transform* child : go.transform().Children()) CollectColliders(child->gameObject(), out);
}

}  // namespace

bool PropsManager::TopStillHolds() const {
    const TopMemo& m = m_Top;
    // Has to stay ahead of the loop below, which follows the stored collider pointers.
    if (m.hierarchy != engine::Engine::HierarchyClock() || m.parents != engine::Transform::ParentClock() ||
        m.version != transform().Version())
        return false;
    // No component was destroyed since (that moves the hierarchy clock), so the pointers still hold.
    return std::all_of(m.pieces.begin(), m.pieces.end(), [](const TopPiece& p) {
        return !p.collider->IsPendingDestroy() && p.collider->transform().Version() == p.version &&
               p.collider->Key() == p.key;
    });
}

float PropsManager::Top() const {
    // A hierarchy of 0 marks a memo that has not been filled yet.
    if (m_Top.hierarchy != 0 && TopStillHolds()) return m_Top.top;
    static thread_local std::vector<const engine::Collider*> colliders;
    colliders.clear();
    CollectColliders(gameObject(), colliders);
    TopMemo& m = m_Top;
    m.pieces.clear();
    float top = transform().position().y;
    bool any = false;
    for (const engine::Collider* c : colliders) {
        const float y = c->bounds().max().y;
        // The first collider replaces the object's own height instead of competing with it: with
        // the object at 2.0 and one collider topping out at 1.5 the answer is 1.5; without
        // colliders it is 2.0.
        top = any ? std::max(top, y) : y;
        any = true;
        m.pieces.push_back({c, c->transform().Version(), c->Key()});
    }
    m.hierarchy = engine::Engine::HierarchyClock();
    m.parents = engine::Transform::ParentClock();
    m.version = transform().Version();
    m.top = top;
    return top;
}
