#include "game/monetization/EventSystemEnabler.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/UISystem.h"

void EventSystemEnabler::OnEnable() {
    // Our own dispatcher may already be current (enabled on this object before us): that is no
    // clash, and switching it off would leave the screen without any.
    engine::EventSystem* current = engine::UISystem::CurrentEventSystem();
    const bool ours = current == nullptr || current == m_EventSystem.Get();
    if (engine::EventSystem* e = m_EventSystem.Get()) e->SetEnabled(ours);
    if (engine::InputModule* m = m_InputModule.Get()) m->SetEnabled(ours);
}
