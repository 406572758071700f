/*
 * Keeps a running list of the props that hiders bring into a trigger region and picks out those
 * that do not belong. Entering adds the hider's current prop to OtherProps and leaving takes one
 * entry of it out; UpdateIrrelevantProps compares that list with the kinds expected here. The
 * triggers do not refresh IrrelevantProps, so it is as old as the last call.
 */
#include "game/level/PropsRegionHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/level/AIManager.h"
#include "game/level/PropsManager.h"

namespace {
bool HasKind(const std::vector<engine::Ref<PropsManager>>& list, AllProps kind) {
    return std::any_of(list.begin(), list.end(), [&](const auto& p) { return p && p->_PropsID == kind; });
}
}  // namespace

void PropsRegionHandler::UpdateIrrelevantProps() {
    IrrelevantProps.clear();
    for (const auto& p : OtherProps) {
        if (!p) continue;
        if (!HasKind(RegionProps, p->_PropsID) && !HasKind(OtherExpectedProps, p->_PropsID))
            IrrelevantProps.push_back(p);
    }
}

void PropsRegionHandler::RemoveFirst(const PropsManager* prop) {
    auto it = std::find_if(OtherProps.begin(), OtherProps.end(), [&](const auto& p) { return p.Get() == prop; });
    if (it != OtherProps.end()) OtherProps.erase(it);
}

void PropsRegionHandler::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("AI")) return;
    AIManager* ai = other.gameObject().GetComponentInParent<AIManager>();
    if (!ai) return;
    _AIManager = ai;
    // Added without a check for duplicates: a prop that enters by two colliders is listed twice,
    // and one exit leaves one entry.
    if (PropsManager* prop = ai->CurrentProp()) OtherProps.emplace_back(prop);
}

void PropsRegionHandler::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("AI")) return;
    AIManager* ai = other.gameObject().GetComponentInParent<AIManager>();
    if (!ai) return;
    _AIManager = ai;
    if (PropsManager* prop = ai->CurrentProp()) RemoveFirst(prop);
}
