/*
 * Walks the entry list and applies the entries whose memory range fits the machine. Awake runs
 * Optimize, while ResetObjects and ShowObjects work on the same list without looking at the memory
 * range.
 */
#include "game/shell/OptimizeForMobile.h"

#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

void OptimizeForMobile::Awake() {
    Optimize();
}

void OptimizeForMobile::Optimize() {
    for (const ObjectOptimization& e : m_ObjectsToOptimize) {
        // HasTarget has to pass before the switch, which dereferences the object or the template
        // without a further test.
        if (!e.HasTarget() || !e.DeviceRamIsValid()) continue;
        switch (e.Action) {
            case ObjectsAction::Enable:
                e.TargetObj->SetActive(true);
                break;
            case ObjectsAction::Disable:
                e.TargetObj->SetActive(false);
                break;
            case ObjectsAction::Destroy:
                engine::Object::Destroy(e.TargetObj.Get());
                break;
            case ObjectsAction::Instantiate:
                // Where the template itself stands.
                engine::Object::Instantiate(*e.TargetTemplate);
                break;
        }
    }
}

void OptimizeForMobile::ResetObjects() {
    for (const ObjectOptimization& e : m_ObjectsToOptimize) {
        if (!e.TargetObj) continue;
        // Destroy and Instantiate entries match neither test, so their effects stay.
        if (e.Action == ObjectsAction::Disable) e.TargetObj->SetActive(true);
        if (e.Action == ObjectsAction::Enable) e.TargetObj->SetActive(false);
    }
}

void OptimizeForMobile::ShowObjects() {
    for (const ObjectOptimization& e : m_ObjectsToOptimize)
        if (e.TargetObj && (e.Action == ObjectsAction::Enable || e.Action == ObjectsAction::Disable))
            e.TargetObj->SetActive(true);
}
