#include "frontend/SceneDrawList.h"

#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/PrimitiveGeometry.h"

namespace engine {

namespace {
bool Drawable(const Component* c) {
    return c->Life()->alive && !c->IsPendingDestroy() && !c->gameObject().IsPendingDestroy() && c->isActiveAndEnabled();
}

// A renderer whose parent chain already casts a shadow adds none of its own: one blob per thing.
bool AncestorCasts(const GameObject& go) {
    for (Transform* t = go.transform().parent(); t; t = t->parent()) {
        const GameObject& p = t->gameObject();
        if (p.isStatic) return false;
        if (auto* r = p.GetComponent<MeshRenderer>(); r && r->castShadow && r->isActiveAndEnabled()) return true;
    }
    return false;
}

// Shadows thin out and spread as the caster rises; past this height they are gone.
constexpr float kMaxShadowHeight = 2.5f;
}  // namespace

void SceneDrawList::Clear() {
    for (auto& v : m_Opaque) v.clear();
    for (auto& v : m_Transparent) v.clear();
    m_Blobs.clear();
    m_Receivers.clear();
    m_Casters.clear();
    m_Bounds = {};
    m_HasBounds = false;
}

size_t SceneDrawList::InstanceCount() const {
    size_t n = 0;
    for (auto& v : m_Opaque) n += v.size();
    for (auto& v : m_Transparent) n += v.size();
    return n;
}

void SceneDrawList::Add(const MeshRenderer& r, const Matrix4& world, bool track) {
    const size_t mesh = static_cast<size_t>(r.mesh);
    if (mesh >= static_cast<size_t>(kPrimitiveMeshCount)) return;
    auto& bucket = r.color.a < 0.999f ? m_Transparent[mesh] : m_Opaque[mesh];
    Instance& in = bucket.emplace_back();
    std::memcpy(in.model, glm::value_ptr(world), sizeof in.model);
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(world)));
    for (int c = 0; c < 3; ++c) {
        in.normal[c * 4 + 0] = n[c][0];
        in.normal[c * 4 + 1] = n[c][1];
        in.normal[c * 4 + 2] = n[c][2];
        in.normal[c * 4 + 3] = 0.0f;
    }
    in.normal[3] = r.lit ? 1.0f : 0.0f;
    in.color[0] = r.color.r;
    in.color[1] = r.color.g;
    in.color[2] = r.color.b;
    in.color[3] = r.color.a;

    Aabb box = Aabb::Transformed(world, PrimitiveGeometry::BoundsMin(r.mesh), PrimitiveGeometry::BoundsMax(r.mesh));
    if (m_HasBounds) m_Bounds.Grow(box);
    else m_Bounds = box;
    m_HasBounds = true;
    if (!track) return;
    const GameObject& go = r.gameObject();
    if (go.isStatic) m_Receivers.push_back(box);
    else if (r.castShadow && r.color.a > 0.2f && !AncestorCasts(go)) m_Casters.push_back(box);
}

void SceneDrawList::Collect(const std::vector<Component*>& components, float shadowStrength) {
    Clear();
    for (Component* c : components) {
        if (!c) continue;
        auto* r = dynamic_cast<MeshRenderer*>(c);
        if (!r || !Drawable(r)) continue;
        Add(*r, r->transform().localToWorldMatrix(), true);
    }
    for (const Aabb& caster : m_Casters) {
        Blob b;
        if (PlaceBlob(caster, m_Receivers, shadowStrength, b)) m_Blobs.push_back(b);
    }
}

void SceneDrawList::CollectSubtree(GameObject& root) {
    Clear();
    const Matrix4 toRoot = glm::inverse(root.transform().localToWorldMatrix());
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
        if (!r->enabled() || !r->gameObject().activeSelf()) continue;
        Add(*r, toRoot * r->transform().localToWorldMatrix(), false);
    }
}

bool SceneDrawList::PlaceBlob(const Aabb& caster, const std::vector<Aabb>& receivers, float strength, Blob& out) {
    const Vector3 c = caster.Centre();
    const float bottom = caster.min.y;
    constexpr float kSlack = 0.05f;  // a prop sinking a little into its table still casts on it
    bool found = false;
    float top = 0.0f;
    for (const Aabb& r : receivers) {
        if (c.x < r.min.x || c.x > r.max.x || c.z < r.min.z || c.z > r.max.z) continue;
        if (r.max.y > bottom + kSlack) continue;
        if (!found || r.max.y > top) top = r.max.y;
        found = true;
    }
    if (!found) {
        if (bottom < -kSlack) return false;
        top = 0.0f;
    }
    const float height = std::max(bottom - top, 0.0f);
    if (height >= kMaxShadowHeight) return false;
    const float fade = 1.0f - height / kMaxShadowHeight;
    const Vector3 size = caster.Size();
    const float spread = 1.15f + 0.25f * height;
    out.position[0] = c.x;
    out.position[1] = top + 0.01f;
    out.position[2] = c.z;
    out.alpha = std::clamp(strength, 0.0f, 1.0f) * fade;
    out.size[0] = std::max(size.x, 0.1f) * spread;
    out.size[1] = std::max(size.z, 0.1f) * spread;
    out.pad[0] = out.pad[1] = 0.0f;
    return out.alpha > 0.0f;
}

}  // namespace engine
