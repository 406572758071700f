/*
 * Tells the level rule when a collider on or beneath a PlayerManager enters, and lets others pass
 * without effect.
 */
#include "game/turnover/TurnOverExit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/level/PlayerManager.h"
#include "game/turnover/TurnOverRule.h"

void TurnOverExit::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().GetComponentInParent<PlayerManager>()) return;
    if (TurnOverRule* rule = TurnOverRule::Current()) rule->ExitReached();
}
