/*
 * Turns a scene's static colliders into the current navigation mesh and drops it when the scene
 * goes. Build tries the cache in memory first, then the store folder if one is set, and runs a
 * real build last; what the later two give is added to the cache. Clear is the one place that
 * raises the generation, and Build calls it before anything else, so holders of old polygon ids
 * can tell that they are stale.
 */
#include "engine/nav/NavMeshSystem.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace engine {

// The listener captures this, so the destructor has to remove it while the same engine is still
// there.
NavMeshSystem::NavMeshSystem()
    : m_Engine(&Engine::Get()), m_LowMemoryListener(Device::AddLowMemoryListener([this] { m_Cache.Clear(); })) {}

namespace {
// The engine's system as last found: every agent asks several times a frame, and a search of the
// engine's systems costs a type check of each. An engine's systems stay until it goes.
thread_local const Engine* g_FoundFor = nullptr;
thread_local NavMeshSystem* g_Found = nullptr;
}  // namespace

NavMeshSystem::~NavMeshSystem() {
    // Without this, Current could hand out the destroyed system on this thread for as long as the
    // engine lives.
    if (g_Found == this) {
        g_Found = nullptr;
        g_FoundFor = nullptr;
    }
    // The listener lives in this engine's device state; another engine's ids mean other listeners.
    if (Engine::Exists() && &Engine::Get() == m_Engine) Device::RemoveLowMemoryListener(m_LowMemoryListener);
}

NavMeshSystem* NavMeshSystem::Current() {
    if (!Engine::Exists()) return nullptr;
    const Engine& engine = Engine::Get();
    if (g_Found && g_FoundFor == &engine) return g_Found;
    g_Found = engine.GetSystem<NavMeshSystem>();
    // A failed search is not remembered, so a system added later is found at the next call.
    g_FoundFor = g_Found ? &engine : nullptr;
    return g_Found;
}

void NavMeshSystem::OnSceneBuilt(Scene& scene) {
    if (!BuildFromScene(scene))
        Log::Warning("NavMesh: scene \"" + scene.name() + "\" has no navigation mesh: " + m_LastError);
}

// Drops the current mesh but leaves the cache alone, so loading the same scenery again can reuse
// it.
void NavMeshSystem::OnSceneUnloaded(Scene& /*scene*/) {
    Clear();
}

NavMeshGeometry NavMeshSystem::CollectStaticGeometry(const Scene& scene) {
    NavMeshGeometry geo;
    for (const auto& go : scene.Objects()) {
        if (!go->isStatic || !go->Life()->alive || go->IsPendingDestroy() || !go->activeInHierarchy()) continue;
        const Transform& t = go->transform();
        const Vector3 pos = t.position();
        const Quaternion rot = t.rotation();
        const Vector3 scale = t.lossyScale();
        for (Collider* c : go->GetComponents<Collider>()) {
            if (!c->enabled() || c->isTrigger()) continue;
            // A box passes its unscaled centre and size along with the full transform, since
            // AddBox applies the scale itself.
            if (auto* box = dynamic_cast<BoxCollider*>(c)) {
                geo.AddBox(box->center(), box->size(), pos, rot, scale);
            } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
                const int skipped = geo.AddMesh(mesh->vertices(), mesh->indices(), pos, rot, scale);
                if (skipped > 0)
                    Log::Warning("NavMesh: object \"" + go->name + "\": MeshCollider has " + std::to_string(skipped) +
                                 " triangles with an index out of range; left out");
            } else {
                // Round shapes block the box around them; good enough for walking round them.
                const Bounds b = c->ScaledLocalBounds(scale);
                // Centre and bounds already carry the scale, hence the scale of 1 here. A capsule
                // of radius 0.5 and height 2 at scale 2 gives a box of 2 x 4 x 2; passing the
                // scale again would double it.
                geo.AddBox(c->ScaledCenter(scale) + b.center, b.size(), pos, rot, Vector3(1.0f));
            }
        }
    }
    return geo;
}

bool NavMeshSystem::BuildFromScene(const Scene& scene) {
    return Build(CollectStaticGeometry(scene));
}

bool NavMeshSystem::Build(const NavMeshGeometry& geometry) {
    const auto t0 = std::chrono::steady_clock::now();
    Clear();
    // A hit may also be a remembered failure: then m_Data stays null and Build returns false
    // without trying again.
    m_LastReused = m_Cache.Find(geometry, settings, m_Data, m_LastError);
    m_LastLoaded = false;
    if (!m_LastReused) {
        if (m_Store) m_Data = m_Store->Load(geometry, settings);
        m_LastLoaded = m_Data != nullptr;
        if (!m_LastLoaded) {
            m_Data = NavMeshData::Build(geometry, settings, m_LastError);
            std::string problem;
            // Failing to save costs only later runs their shortcut; the mesh is used all the same.
            if (m_Data && m_Store && !m_Store->Save(geometry, settings, *m_Data, problem))
                Log::Warning("NavMesh: the built mesh is not kept for later runs: " + problem);
        }
        // Failures are added as well, with their reason.
        m_Cache.Add(geometry, settings, m_Data, m_Data ? std::string() : m_LastError);
    }
    m_LastBuildMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (m_Data) m_LastError.clear();
    return m_Data != nullptr;
}

// Takes effect at the next Build. A cache hit there bypasses the store, so a mesh already in
// memory is not written to the new folder.
void NavMeshSystem::SetStoreFolder(const std::filesystem::path& folder) {
    m_Store = folder.empty() ? nullptr : std::make_unique<NavMeshStore>(folder);
}

void NavMeshSystem::Clear() {
    m_Data.reset();
    ++m_Generation;
}

}  // namespace engine
