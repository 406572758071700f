#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

// One recorded material with the queue it had. The record does not keep the material alive.
struct SharedMaterial {
    std::weak_ptr<engine::Material> material;
    int renderQueue = 0;
};

// An authoring tool: records the render queues of the materials below its object, lowest first, and
// writes them back later (after something else has moved them).
class Optimize_Materials : public engine::Component {
public:
    bool InlcudeInactive = true;
    std::vector<SharedMaterial> allMaterials;

    // The distinct materials of the mesh renderers below, in the order found, with their queues, sorted
    // by queue (the found order kept among equal queues).
    void FetchChildMaterials();
    // Gives each recorded material its recorded queue; materials gone since are skipped.
    void SetRenderQueues();

private:
    std::vector<std::weak_ptr<engine::Material>> sharedMats;
};
