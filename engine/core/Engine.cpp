/*
 * Runs the life of scenes, objects and components. Each frame advances the time, performs
 * requested scene loads, starts new components, runs the fixed, update and late passes with the
 * routines between them, and then destroys what was marked along the way. New components enter a
 * registry, the pass lists and the type buckets, and they leave through DestroyNow. Removal from
 * the registry and pass lists only blanks a slot, so stored indexes stay valid until
 * CompactRegistry closes the gaps. Objects made during a build stay asleep until the outermost
 * build ends.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/replay/FrameTape.h"

namespace engine {

static Engine* g_Current = nullptr;
// Shared by the whole process and never reset, so a value remembered under one engine does not
// match under the next, whose constructor moves the clock on.
static uint64_t g_HierarchyClock = 1;

uint64_t Engine::HierarchyClock() { return g_HierarchyClock; }
void Engine::NoteHierarchyChange() { ++g_HierarchyClock; }

Engine::Engine() {
    NoteHierarchyChange();
    assert(!g_Current && "one engine at a time");
    g_Current = this;
    m_Active = std::make_unique<Scene>("", -1);
    m_Persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

Engine::~Engine() {
    // Both scenes are unloaded while the systems and the current-engine pointer still exist,
    // because disable and destroy call-backs may use them. The pointer is therefore cleared last.
    m_ShuttingDown = true;
    UnloadScene(*m_Active);
    UnloadScene(*m_Persistent);
    m_Routines.StopAll();
    m_Systems.clear();
    g_Current = nullptr;
}

Engine& Engine::Get() {
    assert(g_Current && "no engine");
    return *g_Current;
}
bool Engine::Exists() { return g_Current != nullptr; }

// ---- frame ----

void Engine::SetTape(FrameTape* tape) {
    // The old tape lets go of the input before the new one takes hold; a null tape just ends the
    // current one.
    if (m_Tape) m_Tape->Detach(m_Input);
    m_Tape = tape;
    if (m_Tape) m_Tape->Attach(m_Input);
}

void Engine::Frame(float realDelta) {
    // A replay's frames take the recorded time and input in place of the live ones.
    if (m_Tape) m_Tape->BeforeFrame(realDelta, m_Input);
    TimeState& t = m_Time;
    t.frameCount++;
    const float real = std::max(0.0f, realDelta);
    t.unscaledDeltaTime = real;
    t.unscaledTime += real;
    // Only the scaled clock is capped. With a maximum of 0.1 and a time scale of 2, a real delta
    // of 0.5 advances the game by 0.2 but unscaled time by 0.5.
    t.deltaTime = std::min(real, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    // Loads happen before starts and passes, so a scene loaded here has its components started and
    // updated within this same frame.
    ProcessSceneLoads();
    m_Input.BeginFrame();
    for (auto& s : m_Systems) s->OnFrameStart();
    RunStarts();

    // Whatever is less than a full step is carried over: with a step of 0.02, an accumulated 0.05
    // runs two steps and leaves 0.01 for the next frame.
    m_FixedAccumulator += t.deltaTime;
    int steps = 0;
    while (m_FixedAccumulator >= t.fixedDeltaTime && steps < 8) {
        m_FixedAccumulator -= t.fixedDeltaTime;
        ++steps;
        t.inFixedStep = true;
        t.fixedTime += t.fixedDeltaTime;
        RunPass(Component::kFixedPass, true, [](Component* c) { c->FixedUpdate(); });
        for (auto& s : m_Systems) s->OnFixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
    }
    if (steps == 8) m_FixedAccumulator = 0.0;  // never spiral after a stall

    RunPass(Component::kUpdatePass, true, [](Component* c) { c->Update(); });
    m_Routines.RunFramePass(t.frameCount, t.time, t.unscaledTime);
    RunPass(Component::kLatePass, true, [](Component* c) { c->LateUpdate(); });
    for (auto& s : m_Systems) s->OnLateUpdate();
    m_Routines.RunEndOfFramePass(t.frameCount);
    // Destruction waits until the passes and routines are over, so an object marked during the
    // frame stays in memory while they run.
    ProcessDestroys();
    for (auto& s : m_Systems) s->OnFrameEnd();
    CompactRegistry();
}

template <class Call>
void Engine::RunPass(int pass, bool needStarted, Call call) {
    PassList& list = m_Passes[pass];
    // Components added during the pass run from the next one on.
    for (size_t i = 0, n = list.items.size(); i < n && i < list.items.size(); ++i) {
        // The slot is read by index each time because a call-back may add components and so move
        // the list's storage. A null slot is a component dropped since the last compaction.
        Component* c = list.items[i];
        if (!c || (needStarted && !c->m_Started) || !c->m_EnableState || c->IsPendingDestroy()) continue;
        call(c);
        // The base call-back sets this bit, so a component that does not override the pass is
        // called once at most and then leaves the list.
        if (c->m_SkipPasses & (1u << pass)) DropFromPass(*c, pass);
    }
}

void Engine::DropFromPass(Component& c, int pass) {
    const int at = c.m_PassIndex[pass];
    if (at < 0) return;
    // The slot is blanked rather than erased, since erasing would shift the entries behind it,
    // spoil their stored indexes and make a running pass skip one.
    m_Passes[pass].items[static_cast<size_t>(at)] = nullptr;
    m_Passes[pass].dirty = true;
    c.m_PassIndex[pass] = -1;
}

void Engine::QueueStart(Component& c) {
    // The queued flag keeps a component from entering the list twice when it is disabled and
    // enabled again before its start.
    if (c.m_Started || c.m_StartQueued) return;
    c.m_StartQueued = true;
    // Usually the newest component; an older one enabled late goes to its place in creation order.
    if (m_StartQueue.empty() || m_StartQueue.back()->m_Serial < c.m_Serial) {
        m_StartQueue.push_back(&c);
        return;
    }
    auto at = std::upper_bound(m_StartQueue.begin(), m_StartQueue.end(), c.m_Serial,
                               [](uint64_t s, const Component* q) { return s < q->m_Serial; });
    m_StartQueue.insert(at, &c);
}

void Engine::RunStarts() {
    // In creation order; a component enabled by a Start runs later in this pass when it was created
    // after the one that enabled it, and one created during the pass waits for the next frame.
    const uint64_t limit = m_NextSerial;
    uint64_t last = 0;
    while (true) {
        // The place is searched again by serial on every turn, because Start may enable other
        // components and insert them into this list, which invalidates iterators. One with a lower
        // serial than the last started is passed over and stays queued.
        auto it = std::upper_bound(m_StartQueue.begin(), m_StartQueue.end(), last,
                                   [](uint64_t s, const Component* q) { return s < q->m_Serial; });
        if (it == m_StartQueue.end() || (*it)->m_Serial >= limit) break;
        Component* c = *it;
        last = c->m_Serial;
        if (!c->m_Started && c->m_EnableState && !c->IsPendingDestroy()) {
            // Set before the call, so that disabling and enabling itself inside Start cannot queue
            // the component a second time.
            c->m_Started = true;
            c->Start();
        }
    }
    // Disabled again before starting: queued afresh when enabled.
    std::erase_if(m_StartQueue, [](Component* c) {
        // What remains is still enabled but not started, such as a component created during this
        // pass; it gets its turn next frame.
        const bool keep = !c->m_Started && c->m_EnableState;
        if (!keep) c->m_StartQueued = false;
        return !keep;
    });
}

void Engine::RunGuiPass() {
    // Does not ask for started components, so OnGUI can run on an enabled component before its
    // Start has.
    RunPass(Component::kGuiPass, false, [](Component* c) { c->OnGUI(); });
}

// ---- objects ----

GameObject* Engine::CreateObject(std::string name, Scene* scene) {
    // A null scene means the active one.
    Scene* s = scene ? scene : m_Active.get();
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->m_Scene = s;
    raw->m_SceneOrder = m_NextSceneOrder++;
    s->m_Objects.push_back(std::move(go));
    Name(*raw);
    if (Building()) AddToBuild(*raw);
    return raw;
}

void Engine::AddToBuild(GameObject& go) {
    if (go.m_InBuild) return;
    go.m_InBuild = true;
    m_BuildPending.emplace_back(&go);
}

void Engine::EndBuild() {
    assert(m_BuildDepth > 0);
    // Builds nest, and only the outermost one wakes objects; an inner Instantiate leaves its
    // objects asleep until then.
    if (--m_BuildDepth > 0) return;
    // The list is taken out first, because the call-backs below may open builds of their own and
    // add to the member.
    auto pending = std::move(m_BuildPending);
    m_BuildPending.clear();
    // All flags are cleared before the first object wakes. Otherwise an Awake that switches
    // another new object on or off would be ignored, as objects still in a build are skipped.
    for (auto& r : pending)
        if (r) r->m_InBuild = false;
    for (auto& r : pending)
        if (r && !r->IsPendingDestroy()) ActivateComponents(*r);
}

// What a failed build made goes at the end of the frame, and none of it wakes when the build closes.
static void DiscardFailedBuild(Engine& engine, GameObject& go) {
    engine.Destroy(&go, 0.0f);
    go.SetPendingDestroy();
    // Children are marked one by one because EndBuild checks each object's own flag, not its
    // parent's.
    for (Transform* c : go.transform().Children()) DiscardFailedBuild(engine, c->gameObject());
}

GameObject* Engine::Instantiate(const Template& t, const Pose* pose, GameObject* parent) {
    BeginBuild();
    GameObject* go = CreateObject(t.name(), parent ? parent->scene() : nullptr);
    try {
        t.Build(*go);
    } catch (...) {
        // Must come before EndBuild, which would otherwise wake the half-built objects.
        DiscardFailedBuild(*this, *go);
        EndBuild();
        throw;
    }
    // Parent and pose are set while the build is open, so Awake and OnEnable already see the
    // object in its final place. The pose comes second and so has the last word.
    if (parent) go->transform().SetParent(&parent->transform(), false);
    if (pose) go->transform().SetPositionAndRotation(pose->position, pose->rotation);
    EndBuild();
    return go;
}

void Engine::RegisterComponent(Component* c) {
    NoteHierarchyChange();
    c->m_RegistryIndex = static_cast<int>(m_Registry.size());
    c->m_Serial = m_NextSerial++;
    m_Registry.push_back(c);
    for (int p = 0; p < Component::kPassCount; ++p) {
        // A pass marked as skipped keeps its index at -1, which DropFromPass takes as not listed.
        if (c->m_SkipPasses & (1u << p)) continue;
        c->m_PassIndex[p] = static_cast<int>(m_Passes[p].items.size());
        m_Passes[p].items.push_back(c);
    }
    // Buckets that exist already must learn of the newcomer here; one made later collects it from
    // the registry.
    for (auto& [type, bucket] : m_Buckets)
        if (bucket.matches(c)) bucket.items.push_back(c);
}

std::unordered_map<std::type_index, Engine::TypeBucket>::iterator Engine::AddBucket(
    std::type_index type, std::function<bool(const Component*)> matches) const {
    TypeBucket b;
    for (Component* c : m_Registry)
        if (c && matches(c)) b.items.push_back(c);
    // Moved into the bucket only after the loop above has finished calling it.
    b.matches = std::move(matches);
    return m_Buckets.emplace(type, std::move(b)).first;
}

void Engine::SyncComponent(Component& c) {
    GameObject& go = *c.m_Owner;
    if (!c.Life()->alive) return;
    const bool active = go.activeInHierarchy() && !go.IsPendingDestroy();
    if (active && !c.m_Awoken) {
        c.m_Awoken = true;
        c.Awake();
    }
    // Activity is read again rather than reused, because Awake may have deactivated or destroyed
    // the object.
    const bool want = go.activeInHierarchy() && c.m_Enabled && c.m_Awoken && !c.IsPendingDestroy();
    if (want != c.m_EnableState) NoteHierarchyChange();
    if (want && !c.m_EnableState) {
        // The state changes before the call-back, so an OnEnable that disables its own component
        // comes back here, finds it enabled and gets its matching OnDisable.
        c.m_EnableState = true;
        QueueStart(c);
        c.OnEnable();
    } else if (!want && c.m_EnableState) {
        c.m_EnableState = false;
        c.OnDisable();
    }
    // Routines stop when the object is inactive; disabling just the component leaves them running.
    if (!go.activeInHierarchy()) m_Routines.StopOwner(&c);
}

void Engine::ActivateComponents(GameObject& go) {
    // Works on a copy of weak references, since call-backs may add components or destroy them
    // while the loop runs.
    std::vector<Ref<Component>> comps;
    comps.reserve(go.m_Components.size());
    for (auto& c : go.m_Components) comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c) SyncComponent(*c);
}

void Engine::CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* c : go.m_Transform.Children()) CollectSubtree(c->gameObject(), out);
}

void Engine::RefreshActive(GameObject& go) {
    if (Building() || go.m_InBuild) return;
    std::vector<GameObject*> nodes;
    CollectSubtree(go, nodes);
    // Waking one object may destroy another in the list, so each is checked again just before its
    // turn.
    std::vector<Ref<GameObject>> refs(nodes.begin(), nodes.end());
    for (auto& r : refs)
        if (r && !r->m_InBuild) ActivateComponents(*r);
}

void Engine::SetComponentEnabled(Component& c, bool) {
    // The flag argument is not needed: SetEnabled has stored the new state, and SyncComponent
    // reads it from there.
    if (Building() || c.m_Owner->m_InBuild) return;
    SyncComponent(c);
}

void Engine::MoveToScene(GameObject& root, Scene& to) {
    NoteHierarchyChange();
    std::vector<GameObject*> nodes;
    CollectSubtree(root, nodes);
    for (GameObject* n : nodes) {
        Scene* from = n->m_Scene;
        if (from == &to) continue;
        auto it = std::find_if(from->m_Objects.begin(), from->m_Objects.end(),
                               [&](const auto& p) { return p.get() == n; });
        if (it == from->m_Objects.end()) continue;
        to.m_Objects.push_back(std::move(*it));
        from->m_Objects.erase(it);
        n->m_Scene = &to;
        // A fresh order number places the moved object after those already in the target scene.
        n->m_SceneOrder = m_NextSceneOrder++;
    }
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    // The whole tree moves with its root, so a child passed here takes its parents and siblings
    // along.
    MoveToScene(obj->transform().root().gameObject(), *m_Persistent);
}

bool Engine::Findable(const Component* c) const {
    return c->Life()->alive && !c->IsPendingDestroy() && !c->m_Owner->IsPendingDestroy() &&
           c->m_Owner->activeInHierarchy();
}

void Engine::Retag(GameObject& go, std::string_view from, std::string_view to) {
    // Untagged objects are not indexed, so looking up that tag finds nothing.
    if (from != GameObjectTag::kUntagged)
        if (auto it = m_Tagged.find(from); it != m_Tagged.end()) std::erase(it->second, &go);
    if (to != GameObjectTag::kUntagged) {
        // Looked up by view first, so a string is built only for a tag not seen before.
        auto it = m_Tagged.find(to);
        if (it == m_Tagged.end()) it = m_Tagged.emplace(std::string(to), std::vector<GameObject*>()).first;
        it->second.push_back(&go);
    }
}

void Engine::Name(GameObject& go) {
    // Keyed by the hash alone, so equal names, and different names with equal hashes, share a key.
    // A lookup has to compare the name itself.
    m_Named.emplace(std::hash<std::string_view>{}(go.name.str()), &go);
    go.name.m_Indexed = true;
}

void Engine::Unname(GameObject& go) {
    // Finds the entry by the current name, so this must run before the name changes.
    auto [from, to] = m_Named.equal_range(std::hash<std::string_view>{}(go.name.str()));
    for (auto it = from; it != to; ++it)
        if (it->second == &go) {
            m_Named.erase(it);
            break;
        }
    go.name.m_Indexed = false;
}

const std::vector<GameObject*>& Engine::Tagged(std::string_view tag) const {
    // Gives the unknown tag a lasting empty list to refer to.
    static const std::vector<GameObject*> none;
    auto it = m_Tagged.find(tag);
    return it == m_Tagged.end() ? none : it->second;
}

size_t Engine::ObjectCount() const { return m_Active->m_Objects.size() + m_Persistent->m_Objects.size(); }

// ---- destruction ----

void Engine::Destroy(Object* obj, float delay) {
    // Null, dead and already marked objects are ignored, so destroying twice is harmless.
    if (!obj || !obj->Life()->alive || obj->IsPendingDestroy()) return;
    if (delay > 0.0f) {
        // A delayed object is not marked yet, so an immediate Destroy can still overtake it. The
        // delay counts scaled time: 2 seconds asked at time 10 fall due at 12, and a time scale of
        // 0 holds them back.
        m_Delayed.push_back({Ref<Object>(obj), m_Time.time + delay});
        return;
    }
    obj->SetPendingDestroy();
    m_PendingDestroy.emplace_back(obj);
}

void Engine::ProcessDestroys() {
    for (size_t i = 0; i < m_Delayed.size();) {
        // The object went by another way before its time came. The index stays put after an erase,
        // as the next entry has moved into this slot.
        if (!m_Delayed[i].obj) {
            m_Delayed.erase(m_Delayed.begin() + static_cast<long>(i));
        } else if (m_Time.time >= m_Delayed[i].at) {
            Object* o = m_Delayed[i].obj.Get();
            m_Delayed.erase(m_Delayed.begin() + static_cast<long>(i));
            Destroy(o, 0.0f);
        } else {
            ++i;
        }
    }
    // Destroy call-backs may mark more objects; these form another batch in the same frame, until
    // none are left.
    while (!m_PendingDestroy.empty()) {
        auto batch = std::move(m_PendingDestroy);
        m_PendingDestroy.clear();
        DestroyNow(batch);
    }
}

void Engine::DisableComponent(Component& c) {
    if (c.m_EnableState) {
        // Cleared before the call, so OnDisable runs once for each enabling even if it leads back
        // here.
        c.m_EnableState = false;
        c.OnDisable();
    }
}

namespace {

// Counts objects and components together: 3 objects with 4 components each make 15 and are removed
// one by one, while 4 such objects make 20 and are swept.
constexpr size_t kFewDestroyed = 16;

template <class T>
void EraseLast(std::vector<T*>& list, const T* item) {
    auto it = std::find(list.rbegin(), list.rend(), item);
    // Turns the reverse iterator into a forward one on the same element. For a match at index 3,
    // base() would point to index 4, and stepping on once first gives 3.
    if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace

void Engine::DestroyNow(const std::vector<Ref<Object>>& objects) {
    NoteHierarchyChange();
    std::vector<GameObject*> gos;
    std::vector<Component*> loose;
    std::vector<GameObject*> sub;
    for (auto& r : objects) {
        Object* o = r.Get();
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            sub.clear();
            CollectSubtree(*go, sub);
            for (GameObject* n : sub)
                if (!n->m_InDestroyBatch) {
                    // Keeps an object that is listed both for itself and under a listed parent
                    // from being gathered twice.
                    n->m_InDestroyBatch = true;
                    n->SetPendingDestroy();
                    gos.push_back(n);
                }
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            c->SetPendingDestroy();
            loose.push_back(c);
        }
    }
    std::vector<Component*> comps;
    for (GameObject* g : gos)
        for (auto& c : g->m_Components) comps.push_back(c.get());
    // Components whose owner goes too were gathered with it above.
    for (Component* c : loose)
        if (!c->m_Owner->m_InDestroyBatch) comps.push_back(c);

    // Every component is disabled before the first OnDestroy, and nothing is freed until both
    // rounds are over, so call-backs can still reach their neighbours.
    for (Component* c : comps) DisableComponent(*c);
    for (Component* c : comps) {
        m_Routines.StopOwner(c);
        // A component that never woke gets no OnDestroy.
        if (c->m_Awoken) c->OnDestroy();
    }
    // Call-backs may have destroyed more; those go in the next batch.
    // A few (the usual call during play) leave the lists by address, searched from the end where the
    // newest are; a batch (a scene) in one sweep a list, not one search each.
    const bool few = gos.size() + comps.size() <= kFewDestroyed;
    std::vector<TypeBucket*> touched;
    for (auto& [type, bucket] : m_Buckets) {
        if (!few) {
            // Only buckets holding one of these components are noted; the sweep has to wait until
            // they are marked dead below.
            if (std::any_of(comps.begin(), comps.end(), bucket.matches)) touched.push_back(&bucket);
            continue;
        }
        for (Component* c : comps)
            if (bucket.matches(c)) EraseLast(bucket.items, c);
    }
    for (Component* c : comps) {
        c->MarkDead();
        if (c->m_RegistryIndex >= 0) m_Registry[static_cast<size_t>(c->m_RegistryIndex)] = nullptr;
        c->m_RegistryIndex = -1;
        m_RegistryDirty = true;
        // Takes the component out of the pass lists and start queue while it still exists; a
        // pointer left there would dangle.
        Forget(*c);
    }
    for (TypeBucket* bucket : touched)
        std::erase_if(bucket->items, [](const Component* c) { return !c->Life()->alive; });
    for (Component* c : loose) {
        if (c->m_Owner->m_InDestroyBatch) continue;
        auto& v = c->m_Owner->m_Components;
        v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& p) { return p.get() == c; }), v.end());
    }
    if (gos.empty()) return;
    std::vector<Scene*> scenes;
    for (GameObject* g : gos) {
        g->MarkDead();
        Transform* p = g->m_Transform.m_Parent;
        // Only a surviving parent has to drop the child from its list; a parent that is going
        // takes its list with it.
        if (p && !p->gameObject().IsPendingDestroy()) {
            auto& sib = p->m_Children;
            sib.erase(std::remove(sib.begin(), sib.end(), &g->m_Transform), sib.end());
            g->m_Transform.m_Parent = nullptr;
        }
        if (std::find(scenes.begin(), scenes.end(), g->m_Scene) == scenes.end()) scenes.push_back(g->m_Scene);
    }
    if (few) {  // each one's destructor takes it out of the tag index
        for (GameObject* g : gos) {
            auto& v = g->m_Scene->m_Objects;
            auto it = std::find_if(v.rbegin(), v.rend(), [g](const auto& p) { return p.get() == g; });
            if (it != v.rend()) v.erase(std::next(it).base());
        }
        return;
    }
    bool tagged = false;
    for (GameObject* g : gos) {
        g->ForgetName();
        if (g->tag != GameObjectTag::kUntagged) {
            tagged = true;
            g->ForgetTag();
        }
    }
    // Many at once (a scene's unload): one sweep of the index, not a search per object.
    std::erase_if(m_Named, [](const auto& entry) { return !entry.second->Life()->alive; });
    if (tagged)
        for (auto& [name, list] : m_Tagged) std::erase_if(list, [](const GameObject* o) { return !o->Life()->alive; });
    // The objects are freed last, because the sweeps above still read their life state through
    // plain pointers.
    for (Scene* s : scenes) {
        auto& v = s->m_Objects;
        v.erase(std::remove_if(v.begin(), v.end(), [](const auto& p) { return !p->Life()->alive; }), v.end());
    }
}

void Engine::Forget(Component& c) {
    for (int p = 0; p < Component::kPassCount; ++p) DropFromPass(c, p);
    if (c.m_StartQueued) {
        std::erase(m_StartQueue, &c);
        c.m_StartQueued = false;
    }
}

void Engine::CompactRegistry() {
    for (int p = 0; p < Component::kPassCount; ++p) {
        PassList& list = m_Passes[p];
        if (!list.dirty) continue;
        std::erase(list.items, nullptr);
        // Closing gaps shifts what follows, so indexes are written anew: in A, null, C the last
        // entry moves from 2 to 1.
        for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->m_PassIndex[p] = static_cast<int>(i);
        list.dirty = false;
    }
    if (!m_RegistryDirty) return;
    m_Registry.erase(std::remove(m_Registry.begin(), m_Registry.end(), nullptr), m_Registry.end());
    for (size_t i = 0; i < m_Registry.size(); ++i) m_Registry[i]->m_RegistryIndex = static_cast<int>(i);
    m_RegistryDirty = false;
}

// ---- scenes ----

void Engine::UnloadScene(Scene& scene) {
    std::vector<Ref<Object>> roots;
    for (GameObject* g : scene.GetRootGameObjects()) roots.emplace_back(g);
    // Destroy call-backs may destroy or create more; keep going until the scene is empty.
    for (int guard = 0; guard < 16 && !roots.empty(); ++guard) {
        DestroyNow(roots);
        roots.clear();
        for (GameObject* g : scene.GetRootGameObjects()) roots.emplace_back(g);
    }
    // Objects just unloaded may still be waiting for destruction; only references that are still
    // live are kept.
    std::vector<Ref<Object>> pending = std::move(m_PendingDestroy);
    m_PendingDestroy.clear();
    for (auto& r : pending)
        if (r) m_PendingDestroy.push_back(r);
    CompactRegistry();
}

void Engine::RequestLoad(int buildIndex, std::shared_ptr<AsyncOperation> async) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_BuildList.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    if (async) {
        async->m_Scene = m_BuildList[static_cast<size_t>(buildIndex)];
        async->m_BuildIndex = buildIndex;
        // Loads are only noted here and done at the start of a frame. A later request of the same
        // kind replaces one still waiting.
        m_PendingAsync = std::move(async);
    } else {
        m_PendingLoad = buildIndex;
    }
}

void Engine::ProcessSceneLoads() {
    if (m_PendingLoad >= 0) {
        const int idx = m_PendingLoad;
        // Cleared before loading, so a request made by a call-back during the load is kept for the
        // next frame.
        m_PendingLoad = -1;
        PerformLoad(idx);
    }
    if (m_PendingAsync) {
        AsyncOperation& op = *m_PendingAsync;
        if (op.m_Progress < 0.9f) {
            // No real loading is measured. Starting from 0, progress reads 0.3, 0.6 and 0.9 over
            // three frames, and the fourth may activate the scene.
            op.m_Progress = std::min(0.9f, op.m_Progress + 0.3f);
        } else if (op.allowSceneActivation) {
            // Taking the operation out keeps it alive through the load and lets call-backs request
            // another.
            auto keep = std::move(m_PendingAsync);
            m_PendingAsync.reset();
            PerformLoad(keep->m_BuildIndex);
            keep->m_Progress = 1.0f;
            keep->m_Done = true;
            for (auto& cb : keep->m_Completed) cb();
        }
    }
}

void Engine::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_BuildList.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    // Loads at once, without waiting for the start of the next frame.
    PerformLoad(buildIndex);
}

void Engine::PerformLoad(int buildIndex) {
    // Copied now, because the old scene is gone by the time the listeners hear its name.
    const SceneInfo old{m_Active->name(), m_Active->buildIndex()};
    // Only the active scene is emptied; objects moved to the persistent one stay.
    UnloadScene(*m_Active);
    for (auto& s : m_Systems) s->OnSceneUnloaded(*m_Active);
    m_Active = std::make_unique<Scene>(m_BuildList[static_cast<size_t>(buildIndex)], buildIndex);
    BeginBuild();
    try {
        if (m_Builder) m_Builder(*m_Active);
    } catch (...) {
        // A scene that cannot be built (a content error) leaves the engine able to build the next one.
        for (GameObject* g : m_Active->GetRootGameObjects()) DiscardFailedBuild(*this, *g);
        EndBuild();
        throw;
    }
    // Systems see the finished scene before EndBuild wakes its components.
    for (auto& s : m_Systems) s->OnSceneBuilt(*m_Active);
    EndBuild();
    const SceneInfo now{m_Active->name(), m_Active->buildIndex()};
    // A copy, so that a listener may add or remove listeners while being called. All change
    // listeners run before the first loaded listener.
    auto listeners = m_Listeners;
    for (auto& l : listeners)
        if (l.changed) l.changed(old, now);
    for (auto& l : listeners)
        if (l.loaded) l.loaded(now);
}

int Engine::AddActiveSceneChanged(std::function<void(const SceneInfo&, const SceneInfo&)> cb) {
    m_Listeners.push_back({m_NextListener, std::move(cb), nullptr});
    // Both kinds of listener draw from one counter, so RemoveListener needs nothing but the id.
    return m_NextListener++;
}
int Engine::AddSceneLoaded(std::function<void(const SceneInfo&)> cb) {
    m_Listeners.push_back({m_NextListener, nullptr, std::move(cb)});
    return m_NextListener++;
}
void Engine::RemoveListener(int id) {
    m_Listeners.erase(std::remove_if(m_Listeners.begin(), m_Listeners.end(), [&](auto& l) { return l.id == id; }),
                      m_Listeners.end());
}

}  // namespace engine
