/*
 * Dismisses the overlay on an early touch and turns off the app-open ad's automatic show. The
 * static flag outlives the component, so after a dismissal Start hides later instances at once.
 */
#include "game/monetization/AppOpenStandby.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/monetization/AdsManager.h"

void AppOpenStandby::Start() { gameObject().SetActive(flag); }

void AppOpenStandby::Update() {
    timer += engine::Time::unscaledDeltaTime();
    if (!flag || engine::Input::touchCount() < 1 || timer <= 1.0f) return;
    flag = false;
    gameObject().SetActive(false);
    AdsManager::SetAppOpenAutoShow(false);
}
