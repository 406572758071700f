/*
 * Destroys the whole game object from Start, not just this component.
 */
#include "game/shell/EditorOnly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

void EditorOnly::Start() {
    engine::Object::Destroy(&gameObject());
}
