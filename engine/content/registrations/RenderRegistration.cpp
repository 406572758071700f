/*
 * Binds content names to the members of the mesh renderer, the camera and the light, so that their
 * values can be read and written by name. Each declaration chains its bindings, and those of the
 * mesh renderer and camera end in a check that returns an empty string for success or a message
 * for bad values. The mesh renderer's check also fills in a missing material from the colour and
 * lit values, so those must be set before it runs.
 */
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/MaterialFile.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Declare<MeshRenderer>("MeshRenderer")
        .Enum("mesh", &MeshRenderer::mesh, {"Box", "Sphere", "Cylinder", "Capsule", "Cone", "Plane"})
        .Field("color", &MeshRenderer::color)
        .Bool("castShadow", &MeshRenderer::castShadow)
        .Bool("lit", &MeshRenderer::lit)
        // A material of materials.json by name; without one the renderer shares its colour's material.
        .Property<std::string>(
            "material", [](const MeshRenderer& r) { return r.sharedMaterial() ? r.sharedMaterial()->name() : ""; },
            [](MeshRenderer& r, const std::string& name) {
                // An empty name stops after the list is cleared, which leaves the material to be
                // chosen by the check below.
                r.sharedMaterials.clear();
                if (name.empty()) return;
                // The material file has to be read before the library is searched; a name still
                // not found is a content error.
                MaterialFile::EnsureRead();
                std::shared_ptr<Material> m = MaterialLibrary::Find(name);
                if (!m)
                    throw ContentValueError("no material \"" + name + "\" in " +
                                            ContentLoader::FileLabel(MaterialFile::kPath));
                r.sharedMaterials.push_back(std::move(m));
            })
        .Validate([](MeshRenderer& r) -> std::string {
            if (r.sharedMaterials.empty()) {
                MaterialFile::EnsureRead();
                r.sharedMaterials.push_back(MaterialLibrary::ForColor(r.color, r.lit));
            }
            return "";
        });
    ComponentRegistry::Declare<Camera>("Camera")
        .Float("fieldOfView", &Camera::fieldOfView)
        .Float("nearClipPlane", &Camera::nearClipPlane)
        .Float("farClipPlane", &Camera::farClipPlane)
        .Int("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Bool("clearToSky", &Camera::clearToSky)
        .Validate([](Camera& c) -> std::string {
            // Both ends are excluded: 0 and 180 are refused, 60 passes.
            if (c.fieldOfView <= 0 || c.fieldOfView >= 180) return "fieldOfView must be between 0 and 180 degrees";
            if (c.nearClipPlane <= 0 || c.farClipPlane <= c.nearClipPlane)
                return "clip planes must satisfy 0 < nearClipPlane < farClipPlane";
            return "";
        });
    ComponentRegistry::Declare<Light>("Light")
        .Enum("type", &Light::type, {"Directional"})
        .Field("color", &Light::color)
        .Float("intensity", &Light::intensity);
}

}  // namespace engine
