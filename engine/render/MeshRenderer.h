#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

// Draws one primitive at its object's transform with its material: the shader's lighting, the
// material's colour, in the material's render queue.
class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    // Shared with other renderers: changing one changes them all. A primitive is one part, drawn
    // with the first; content gives every renderer one (named, or the material of its colour).
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    // Without a material the renderer draws these as its own look, in the geometry queue (the
    // transparent one when the colour is see-through).
    Color color = Color::White();
    // Lit by the directional light; unlit draws the flat colour (signs, glows).
    bool lit = true;
    // A soft blob shadow on the ground under the object.
    bool castShadow = true;

    // The first shared material, or null.
    const Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }
    // The colour drawn: the material's, else the renderer's own.
    const Color& DrawnColor() const {
        const Material* m = sharedMaterial();
        return m ? m->color() : color;
    }
};

}  // namespace engine
