/*
 * Raises the relay's enable event again on request, if a relay is set.
 */
#include "game/level/CameraTarget.h"

void CameraTarget::RefreshCameraTarget() {
    if (engine::EventRelay* relay = camEvents.Get()) relay->RaiseEnable();
}
