/*
 * Turns mesh renderers into instances grouped by queue, program, mesh and detail, plus a list of
 * shadow blobs. Collect empties the lists, sends each drawable renderer through Add, which culls
 * it and picks detail and shader, and on to Append; only then are casters merged and their blobs
 * placed. CollectSubtree takes the same path without a view or shadows. Batches live on in a
 * std::map, whose entries never move, so the drawn list and the index table can hold plain
 * pointers to them.
 */
#include "frontend/SceneDrawList.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/PrimitiveGeometry.h"

namespace engine {

namespace {
bool Drawable(const Component* c) {
    return c->Life()->alive && !c->IsPendingDestroy() && !c->gameObject().IsPendingDestroy() && c->isActiveAndEnabled();
}

// Shadows thin out and spread as the caster rises; past this height they are gone.
constexpr float kMaxShadowHeight = 2.5f;
}  // namespace

void SceneDrawList::Clear() {
    // Only batches in m_Drawn can hold instances, so this empties the whole map without visiting
    // idle entries. The cast is sound because the batches themselves are non-const members of
    // m_Batches.
    for (const Batch* b : m_Drawn) const_cast<Batch*>(b)->instances.clear();
    m_Drawn.clear();
    m_DrawnSorted = true;
    m_Blobs.clear();
    m_Receivers.clear();
    m_Casters.clear();
    m_Bounds = {};
    m_HasBounds = false;
    m_Culled = 0;
}

bool SceneDrawList::InView(const Matrix4& m, const Aabb& box) {
    // The six clip planes as rows of the matrix combined (w +- x, w +- y, w +- z); a box is out when
    // its corner furthest along a plane's normal is still behind it.
    const glm::vec4 rx(m[0][0], m[1][0], m[2][0], m[3][0]);
    // glm indexes column first, so each of these vectors gathers one row across the four columns.
    const glm::vec4 ry(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 rz(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 rw(m[0][3], m[1][3], m[2][3], m[3][3]);
    const glm::vec4 planes[6] = {rw + rx, rw - rx, rw + ry, rw - ry, rw + rz, rw - rz};
    for (const glm::vec4& p : planes) {
        const Vector3 far(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                          p.z >= 0 ? box.max.z : box.min.z);
        // With an identity matrix and a box from x = 2 to 3, the plane w - x takes the corner at x
        // = 2 and gives 1 - 2 = -1, so the box is out. Touching a plane counts as in view, and a
        // box beyond a corner of the view may pass, since each plane is tested alone.
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f) return false;
    }
    return true;
}

bool SceneDrawList::Covered(const Matrix4& m, const Aabb& box, const std::vector<UiCover::Rect>& rects) {
    // Most things are nowhere near a card: their middle alone says so, before all eight corners.
    const Vector3 c = box.Centre();
    const float cw = m[0][3] * c.x + m[1][3] * c.y + m[2][3] * c.z + m[3][3];
    // Dividing by a w near zero or below it would give a meaningless or mirrored position.
    if (cw <= 1e-4f) return false;
    const Vector2 cq((m[0][0] * c.x + m[1][0] * c.y + m[2][0] * c.z + m[3][0]) / cw,
                     (m[0][1] * c.x + m[1][1] * c.y + m[2][1] * c.z + m[3][1]) / cw);
    const auto holds = [&](const UiCover::Rect& r) {
        return cq.x >= r.min.x && cq.y >= r.min.y && cq.x <= r.max.x && cq.y <= r.max.y;
    };
    // Exact, not a guess: the centre projects inside the outline of the corners, so a rectangle
    // without it cannot hold them all.
    if (std::none_of(rects.begin(), rects.end(), holds)) return false;
    Vector2 mn(1e30f), mx(-1e30f);
    // The bits of k pick max or min per axis: k = 5 is max x, min y, max z.
    for (int k = 0; k < 8; ++k) {
        const Vector3 p((k & 1) ? box.max.x : box.min.x, (k & 2) ? box.max.y : box.min.y,
                        (k & 4) ? box.max.z : box.min.z);
        const float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
        // A corner at or behind the eye: its picture has no bounds on screen.
        if (w <= 1e-4f) return false;
        const Vector2 q((m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0]) / w,
                        (m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1]) / w);
        mn = glm::min(mn, q);
        mx = glm::max(mx, q);
    }
    for (const UiCover::Rect& r : rects)
        if (mn.x >= r.min.x && mn.y >= r.min.y && mx.x <= r.max.x && mx.y <= r.max.y) return true;
    // One rectangle must hold the whole outline; a box spanning two adjoining ones counts as
    // uncovered.
    return false;
}

size_t SceneDrawList::InstanceCount() const {
    size_t n = 0;
    for (const Batch* b : m_Drawn) n += b->instances.size();
    return n;
}

SceneDrawList::Batch& SceneDrawList::BatchFor(int queue, ShaderProgram program, PrimitiveMesh m, int detail) {
    // Nearly everything is in the geometry or the transparent queue: those batches are found by index,
    // the others through the map.
    const int common = queue == RenderQueue::kGeometry ? 0 : queue == RenderQueue::kTransparentDefault ? 1 : -1;
    // For an uncommon queue the -1 wraps to a huge number, so slot may be used only after common
    // has been checked.
    const size_t slot = static_cast<size_t>(common) * kCommonPerQueue +
                        (static_cast<size_t>(program) * kPrimitiveMeshCount + static_cast<size_t>(m)) * 3 +
                        static_cast<size_t>(std::clamp(detail, 0, 2));
    Batch* found = common >= 0 ? m_Common[slot] : nullptr;
    if (!found) {
        // An existing batch is returned as it is, with the capacity its list gained earlier.
        auto [it, made] = m_Batches.try_emplace(Key(queue, program, m, detail));
        found = &it->second;
        if (made) {
            found->queue = queue;
            found->program = program;
            found->mesh = m;
            found->detail = std::clamp(detail, 0, 2);
        }
        if (common >= 0) m_Common[slot] = found;
    }
    Batch& b = *found;
    // An empty batch is on its first use since Clear. The caller must add an instance straight
    // away, or the next call would list the batch twice.
    if (b.instances.empty()) {
        if (!m_Drawn.empty()) {
            const Batch& last = *m_Drawn.back();
            // Comparing with the last entry is enough to know the order: keys arriving as 5, 7, 6
            // drop the flag at 6, and it stays down until the next sort or Clear.
            if (Key(last.queue, last.program, last.mesh, last.detail) > Key(queue, program, m, b.detail))
                m_DrawnSorted = false;
        }
        m_Drawn.push_back(&b);
    }
    return b;
}

const std::vector<const SceneDrawList::Batch*>& SceneDrawList::Batches() const {
    // Sorting waits until someone asks for the order, and later calls reuse it; hence the mutable
    // members.
    if (!m_DrawnSorted) {
        auto key = [](const Batch* b) { return Key(b->queue, b->program, b->mesh, b->detail); };
        std::sort(m_Drawn.begin(), m_Drawn.end(), [&](const Batch* a, const Batch* b) { return key(a) < key(b); });
        m_DrawnSorted = true;
    }
    return m_Drawn;
}

const SceneDrawList::Batch* SceneDrawList::Find(int queue, ShaderProgram program, PrimitiveMesh mesh, int detail) const {
    auto it = m_Batches.find(Key(queue, program, mesh, detail));
    // Batches outlive Clear, so an entry may exist and still hold nothing.
    return it == m_Batches.end() || it->second.instances.empty() ? nullptr : &it->second;
}

void SceneDrawList::Add(const MeshRenderer& r, const Matrix4& world, bool track, const Matrix4* viewProj) {
    if (static_cast<int>(r.mesh) < 0 || static_cast<int>(r.mesh) >= kPrimitiveMeshCount) return;
    const Aabb box =
        Aabb::Transformed(world, PrimitiveGeometry::BoundsMin(r.mesh), PrimitiveGeometry::BoundsMax(r.mesh));
    // Recorded before the view test, so culled things still cast and receive. Static objects only
    // receive, others only cast, and a caster needs an alpha above 0.2.
    if (track) {
        const GameObject& go = r.gameObject();
        if (go.isStatic)
            m_Receivers.push_back(box);
        else if (r.castShadow && r.DrawnColor().a > 0.2f)
            m_Casters.push_back({box, &r.transform().root()});
    }
    // A culled renderer never reaches Append, so Bounds covers only what is drawn. The cheaper
    // frustum test goes first.
    if (viewProj && (!InView(*viewProj, box) || (m_Covered && !m_Covered->empty() && Covered(*viewProj, box, *m_Covered)))) {
        ++m_Culled;
        return;
    }
    int detail = 0;
    if (viewProj && PrimitiveGeometry::HasLowDetail(r.mesh)) {
        // Height on screen: the box's radius over its distance, times the projection's focal length
        // (the length of the matrix's y row, the view being a rigid motion).
        const Matrix4& m = *viewProj;
        const Vector3 c = box.Centre();
        const float w = m[0][3] * c.x + m[1][3] * c.y + m[2][3] * c.z + m[3][3];
        const float focal = glm::length(Vector3(m[0][1], m[1][1], m[2][1]));
        const float radius = glm::length(box.Size()) * 0.5f;
        // Radius 0.5, focal length 1.732, w = 10 and a bias of 1 give 0.087: under 0.25 but not
        // 0.08, so detail 1. At w = 12 it is 0.072, detail 2. A centre at or behind the eye counts
        // as huge and keeps full detail.
        const float size = w > 1e-3f ? radius * focal / w * m_Levers.lodBias : 1e9f;
        detail = size < kLowDetailBelow ? 2 : size < kMediumDetailBelow ? 1 : 0;
        // Higher numbers are coarser, so the lever acts as a floor: 1 rules out detail 0.
        detail = std::max(detail, std::clamp(m_Levers.maximumLOD, 0, 2));
    }
    const Material* mat = r.sharedMaterial();
    const Shader* shader = mat ? &mat->shader() : r.lit ? &Shader::Standard() : &Shader::Unlit();
    const Color& color = mat ? mat->color() : r.color;
    // A material's queue is taken as it stands, even when its colour is see-through; alpha decides
    // only for renderers without one.
    const int queue = mat                ? mat->renderQueue()
                      : color.a < 0.999f ? RenderQueue::kTransparentDefault
                                         : shader->renderQueue();
    // The lowest quality draws everything with the cheaper program (unlit things stay unlit): one
    // program for the whole pass.
    const ShaderProgram program = m_Levers.mobileShaders ? ShaderProgram::Diffuse : shader->program();
    Append(r.mesh, detail, world, box, color, program, shader->lit(), queue);
}

void SceneDrawList::AddInstance(PrimitiveMesh mesh, int detail, const Matrix4& world, const Color& color, bool lit) {
    const Shader& shader = lit ? Shader::Standard() : Shader::Unlit();
    AddInstance(mesh, detail, world, color, shader,
                color.a < 0.999f ? RenderQueue::kTransparentDefault : shader.renderQueue());
}

void SceneDrawList::AddInstance(PrimitiveMesh mesh, int detail, const Matrix4& world, const Color& color,
                                const Shader& shader, int queue) {
    // Instances added here join the current lists without culling or quality levers; a mesh out of
    // range is silently dropped.
    if (static_cast<int>(mesh) < 0 || static_cast<int>(mesh) >= kPrimitiveMeshCount) return;
    Append(mesh, detail, world,
           Aabb::Transformed(world, PrimitiveGeometry::BoundsMin(mesh), PrimitiveGeometry::BoundsMax(mesh)), color,
           shader.program(), shader.lit(), queue);
}

void SceneDrawList::Append(PrimitiveMesh mesh, int detail, const Matrix4& world, const Aabb& box, const Color& color,
                           ShaderProgram program, bool lit, int queue) {
    // The first box replaces the zeroed bounds; growing them instead would always pull in the
    // origin.
    if (m_HasBounds)
        m_Bounds.Grow(box);
    else
        m_Bounds = box;
    m_HasBounds = true;
    Instance& in = BatchFor(queue, program, mesh, detail).instances.emplace_back();
    std::memcpy(in.model, glm::value_ptr(world), sizeof in.model);
    // Has to follow the copy, which fills this slot with the matrix's own m[0][3].
    in.model[3] = lit ? 1.0f : 0.0f;
    in.color[0] = color.r;
    in.color[1] = color.g;
    in.color[2] = color.b;
    in.color[3] = color.a;
}

void SceneDrawList::Collect(const std::vector<Component*>& components, float shadowStrength, const Matrix4* viewProj) {
    Clear();
    for (Component* c : components) {
        if (!c) continue;
        auto* r = ComponentCast<MeshRenderer>(c);
        if (!r || !Drawable(r)) continue;
        Add(*r, r->transform().localToWorldMatrix(), true, viewProj);
    }
    // Shadows thin out over the last fifth of the quality level's shadow distance, then stop.
    const float reach = viewProj ? m_Levers.shadowDistance : 1e9f;
    // Also keeps the fade below from dividing by zero.
    if (reach <= 0.0f) return;
    MergeCasters();
    for (const Caster& caster : m_Casters) {
        Blob b;
        if (!PlaceBlob(caster.box, m_Receivers, shadowStrength, b)) continue;
        // The blob is flat: e holds half its width and depth and no height, for the view test.
        const Vector3 c(b.position[0], b.position[1], b.position[2]), e(b.size[0] * 0.5f, 0.0f, b.size[1] * 0.5f);
        const float away = glm::length(c - m_Eye);
        if (away >= reach) continue;
        if (viewProj && !InView(*viewProj, {c - e, c + e})) continue;
        // With a reach of 20 the shadow is full up to 16 away and half strength at 18, as (20 -
        // 18) / 4 = 0.5. Without a view the reach is so large that the factor stays at 1.
        b.alpha *= std::min(1.0f, (reach - away) / (0.2f * reach));
        m_Blobs.push_back(b);
    }
}

void SceneDrawList::MergeCasters() {
    // Puts casters of one root side by side, so that each run can be grouped by itself.
    std::sort(m_Casters.begin(), m_Casters.end(), [](const Caster& a, const Caster& b) { return a.root < b.root; });
    auto meets = [](const Aabb& a, const Aabb& b) {
        // Height is ignored: parts stacked above one another meet.
        return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.z <= b.max.z && b.min.z <= a.max.z;
    };
    // Within one root, boxes whose footprints meet (directly or through others) become one.
    m_Group.resize(m_Casters.size());
    // Follows the links to the group's first index, pointing entries at their grandparent on the
    // way to shorten later walks.
    auto find = [&](int i) {
        while (m_Group[static_cast<size_t>(i)] != i)
            i = m_Group[static_cast<size_t>(i)] = m_Group[static_cast<size_t>(m_Group[static_cast<size_t>(i)])];
        return i;
    };
    for (size_t begin = 0; begin < m_Casters.size();) {
        size_t end = begin;
        while (end < m_Casters.size() && m_Casters[end].root == m_Casters[begin].root) ++end;
        for (size_t i = begin; i < end; ++i) m_Group[i] = static_cast<int>(i);
        for (size_t i = begin; i < end; ++i)
            for (size_t j = i + 1; j < end; ++j)
                if (meets(m_Casters[i].box, m_Casters[j].box)) {
                    const int a = find(static_cast<int>(i)), b = find(static_cast<int>(j));
                    // The smaller index always wins, so a group is named by its first box. If 0
                    // meets 2 and 1 meets 2, then 2 links to 0 and 1 links to 0 as well.
                    if (a != b) m_Group[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
                }
        begin = end;
    }
    for (size_t i = 0; i < m_Casters.size(); ++i) m_Group[i] = find(static_cast<int>(i));
    // Boxes grow only after all pairs are tested, so a merged footprint does not draw in parts
    // that none of the originals met.
    for (size_t i = 0; i < m_Casters.size(); ++i)
        if (m_Group[i] != static_cast<int>(i)) m_Casters[static_cast<size_t>(m_Group[i])].box.Grow(m_Casters[i].box);
    // Each group's first box now holds the whole group; keep those.
    size_t out = 0;
    // out never passes i, so no box is overwritten before it is read.
    for (size_t i = 0; i < m_Casters.size(); ++i)
        if (m_Group[i] == static_cast<int>(i)) m_Casters[out++] = m_Casters[i];
    m_Casters.resize(out);
}

void SceneDrawList::CollectSubtree(GameObject& root) {
    Clear();
    const Matrix4 toRoot = glm::inverse(root.transform().localToWorldMatrix());
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
        // Only the object's own switch counts: a child under an inactive parent is drawn, one
        // switched off itself is not.
        if (!r->enabled() || !r->gameObject().activeSelf()) continue;
        // No view means full detail and no culling; no tracking means no blobs.
        Add(*r, toRoot * r->transform().localToWorldMatrix(), false, nullptr);
    }
}

bool SceneDrawList::PlaceBlob(const Aabb& caster, const std::vector<Aabb>& receivers, float strength, Blob& out) {
    const Vector3 c = caster.Centre();
    const float bottom = caster.min.y;
    constexpr float kSlack = 0.05f;  // a prop sinking a little into its table still casts on it
    bool found = false;
    float top = 0.0f;
    for (const Aabb& r : receivers) {
        // Only the caster's centre has to be over the receiver, edges included.
        if (c.x < r.min.x || c.x > r.max.x || c.z < r.min.z || c.z > r.max.z) continue;
        if (r.max.y > bottom + kSlack) continue;
        if (!found || r.max.y > top) top = r.max.y;
        found = true;
    }
    if (!found) {
        // The ground stands in for a receiver unless the caster reaches more than the slack below
        // it.
        if (bottom < -kSlack) return false;
        top = 0.0f;
    }
    // A caster sunk within the slack gets height 0, not a negative one that would raise the fade
    // above 1.
    const float height = std::max(bottom - top, 0.0f);
    if (height >= kMaxShadowHeight) return false;
    const float fade = 1.0f - height / kMaxShadowHeight;
    const Vector3 size = caster.Size();
    // Floating at 1.25, the fade is 0.5 and the spread 1.975, so a caster 1 wide gets a blob 2.125
    // wide.
    const float spread = 1.6f + 0.3f * height;
    out.position[0] = c.x;
    // Lifted slightly so the blob does not fight the surface for depth.
    out.position[1] = top + 0.01f;
    out.position[2] = c.z;
    out.alpha = std::clamp(strength, 0.0f, 1.0f) * fade;
    // A little wider than the footprint, so the dark rim shows around the base.
    out.size[0] = std::max(size.x, 0.1f) * spread + 0.15f;
    out.size[1] = std::max(size.z, 0.1f) * spread + 0.15f;
    out.pad[0] = out.pad[1] = 0.0f;
    // Zero strength reports no shadow, although out has been filled.
    return out.alpha > 0.0f;
}

}  // namespace engine
