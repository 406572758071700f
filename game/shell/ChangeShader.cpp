/*
 * Gathers the distinct materials of the mesh renderers below an object, either to log their
 * shaders or to replace one shader with another. Both operations rebuild listMat, and the
 * conversion then works through that list, so a material used by three renderers is counted and
 * converted once.
 */
#include "game/shell/ChangeShader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

using engine::Log;
using engine::Material;
using engine::MeshRenderer;

namespace {
// Compares addresses, so two separate materials with the same name count as two.
bool Holds(const std::vector<std::shared_ptr<Material>>& list, const Material* m) {
    return std::any_of(list.begin(), list.end(), [m](const auto& x) { return x.get() == m; });
}
}  // namespace

void ChangeShader::GetShadersName() {
    listMat.clear();
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        for (const std::shared_ptr<Material>& m : r->sharedMaterials) {
            if (!m) {
                Log::Error("an empty material slot  (renderer of \"" + r->gameObject().name + "\")");
                continue;
            }
            if (Holds(listMat, m.get())) continue;
            listMat.push_back(m);
            Log::Info(m->shader().name() + "  (material \"" + m->name() + "\")");
        }
    }
    Log::Info(std::to_string(listMat.size()) + " Materials Found!");
}

void ChangeShader::ConvertShader() {
    // Looked up before anything is touched: an unknown name leaves both listMat and the materials
    // as they were.
    const engine::Shader* to = engine::Shader::Find(toShader);
    if (!to) {
        Log::Error("~Shader Not Found : " + toShader);
        return;
    }
    listMat.clear();
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true))
        for (const std::shared_ptr<Material>& m : r->sharedMaterials)
            if (m && m->shader().name() == fromShader && !Holds(listMat, m.get())) listMat.push_back(m);
    // The materials are shared, not copied, so the new shader shows on every renderer that holds
    // the same material, even one outside this object.
    for (const std::shared_ptr<Material>& m : listMat) m->SetShader(*to);
    Log::Info(std::to_string(listMat.size()) + " Materials Converted Into : " + toShader);
}
