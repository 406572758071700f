/*
 * Takes a snapshot of material render queues and writes it back on request, so FetchChildMaterials
 * has to run before SetRenderQueues has anything to restore.
 */
#include "game/shell/Optimize_Materials.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

using engine::Material;
using engine::MeshRenderer;

void Optimize_Materials::FetchChildMaterials() {
    // Cleared so that a second fetch replaces the first, recording the queues as they stand at
    // that moment.
    sharedMats.clear();
    allMaterials.clear();
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(InlcudeInactive)) {
        for (const std::shared_ptr<Material>& m : r->sharedMaterials) {
            if (!m) continue;
            // Several renderers may share one material; it is recorded once, when first met.
            const bool seen = std::any_of(sharedMats.begin(), sharedMats.end(),
                                          [&](const std::weak_ptr<Material>& w) { return w.lock() == m; });
            if (seen) continue;
            sharedMats.push_back(m);
            allMaterials.push_back({m, m->renderQueue()});
        }
    }
    std::stable_sort(allMaterials.begin(), allMaterials.end(),
                     [](const SharedMaterial& a, const SharedMaterial& b) { return a.renderQueue < b.renderQueue; });
}

void Optimize_Materials::SetRenderQueues() {
    for (const SharedMaterial& s : allMaterials)
        if (std::shared_ptr<Material> m = s.material.lock()) m->SetRenderQueue(s.renderQueue);
}
