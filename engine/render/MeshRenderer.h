#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

// Draws one primitive at its object's transform, in a flat colour lit by the scene's light.
class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Color color = Color::White();
    // A soft blob shadow on the ground under the object.
    bool castShadow = true;
    // Lit by the directional light; unlit draws the flat colour (signs, glows).
    bool lit = true;
};

}  // namespace engine
