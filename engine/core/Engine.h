#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace engine {

class Component;
class FrameTape;
class GameObject;
class Template;
struct Pose;

// The world the game runs in. One at a time; game code reaches it through the static facades
// (Time, Input, Random, SceneManager, Resources, Device).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();
    // The engine is being torn down (the process ends): objects go without a scene change.
    bool ShuttingDown() const { return m_ShuttingDown; }

    // One frame of `realDelta` seconds, in the documented order.
    void Frame(float realDelta);

    template <class T, class... Args>
    T* AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        m_Systems.push_back(std::move(s));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : m_Systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Objects
    GameObject* CreateObject(std::string name, Scene* scene = nullptr);
    GameObject* Instantiate(const Template& t, const Pose* pose, GameObject* parent);
    void Destroy(Object* obj, float delay);
    void DontDestroyOnLoad(GameObject* obj);
    // Calls OnGUI of every active component.
    void RunGuiPass();
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : Bucket<T>())
            if (Findable(c)) return ComponentCast<T>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : Bucket<T>())
            if (Findable(c)) out.push_back(ComponentCast<T>(c));
        return out;
    }
    // Every live component that is a T (active or not), in creation order: a list kept up to date
    // once asked for, so walking it costs what that type has, not what the world has.
    template <class T>
    const std::vector<Component*>& ComponentsOfType() const {
        return Bucket<T>();
    }
    // What FindObjectsOfType finds, one at a time and with nothing gathered: for lookups made every
    // frame.
    template <class T, class F>
    void ForEachObjectOfType(F&& f) const {
        const std::vector<Component*>& items = Bucket<T>();
        for (size_t i = 0; i < items.size(); ++i)
            if (Findable(items[i])) f(ComponentCast<T>(items[i]));
    }
    size_t ObjectCount() const;
    // Bumped whenever an object or component is created, destroyed, shown, hidden, enabled or
    // disabled, an object is retagged, and when an engine is made: together with Transform::Clock() it tells a cached
    // answer about the hierarchy whether it still holds.
    static uint64_t HierarchyClock();
    static void NoteHierarchyChange();
    const std::vector<Component*>& Components() const { return m_Registry; }

    // Building: objects made inside a build get their creation call-backs when it closes.
    void BeginBuild() { ++m_BuildDepth; }
    void EndBuild();

    // Scenes
    Scene& ActiveScene() { return *m_Active; }
    Scene& PersistentScene() { return *m_Persistent; }
    void RequestLoad(int buildIndex, std::shared_ptr<AsyncOperation> async);
    std::vector<std::string>& BuildList() { return m_BuildList; }
    void SetSceneBuilder(SceneBuilder b) { m_Builder = std::move(b); }
    int AddActiveSceneChanged(std::function<void(const SceneInfo&, const SceneInfo&)> cb);
    int AddSceneLoaded(std::function<void(const SceneInfo&)> cb);
    void RemoveListener(int id);
    // Loads at once, outside a frame: for start-up and tests.
    void LoadSceneNow(int buildIndex);

    // State behind the facades
    TimeState& TimeData() { return m_Time; }
    InputState& InputData() { return m_Input; }
    // Recording or playing back the frames (null: neither). The tape outlives its use here.
    void SetTape(FrameTape* tape);
    FrameTape* Tape() const { return m_Tape; }
    RandomState& RandomData() { return m_Random; }
    ResourcesState& ResourcesData() { return m_Resources; }
    DeviceState& DeviceData() { return m_Device; }
    RoutineScheduler& Routines() { return m_Routines; }

    // Used by GameObject and Component.
    void RegisterComponent(Component* c);
    void ActivateComponents(GameObject& go);
    void RefreshActive(GameObject& go);
    void MoveToScene(GameObject& root, Scene& to);
    void SetComponentEnabled(Component& c, bool on);
    bool Building() const { return m_BuildDepth > 0; }
    void AddToBuild(GameObject& go);

private:
    // Live components of one type, in creation order; kept up to date from the first lookup on,
    // so a lookup costs what that type has, not what the whole world has.
    struct TypeBucket {
        std::function<bool(const Component*)> matches;
        std::vector<Component*> items;
    };
    template <class T>
    const std::vector<Component*>& Bucket() const {
        auto it = m_Buckets.find(typeid(T));
        if (it == m_Buckets.end())
            it = AddBucket(typeid(T), [](const Component* c) { return ComponentCast<const T>(c) != nullptr; });
        return it->second.items;
    }
    std::unordered_map<std::type_index, TypeBucket>::iterator AddBucket(std::type_index type,
                                                                         std::function<bool(const Component*)> m) const;
    bool Findable(const Component* c) const;
    // The tag index: every object whose tag is not "Untagged", by tag, in no particular order.
    friend class GameObject;
    friend class GameObjectTag;
    void Retag(GameObject& go, std::string_view from, std::string_view to);
    const std::vector<GameObject*>& Tagged(std::string_view tag) const;
    // The name index: every object the engine made, under its name's hash (a name's objects in no
    // particular order; a hash shared by two names is sorted out by comparing the names).
    friend class GameObjectName;
    void Name(GameObject& go);
    void Unname(GameObject& go);
    template <class Visit>
    void ForEachNamed(std::string_view name, Visit visit) const {
        auto [from, to] = m_Named.equal_range(std::hash<std::string_view>{}(name));
        for (auto it = from; it != to; ++it)
            if (it->second->name == name) visit(it->second);
    }
    void ProcessSceneLoads();
    void PerformLoad(int buildIndex);
    void UnloadScene(Scene& scene);
    void RunStarts();
    void ProcessDestroys();
    void DestroyNow(const std::vector<Ref<Object>>& objects);
    void SyncComponent(Component& c);
    void CollectSubtree(GameObject& go, std::vector<GameObject*>& out);
    void DisableComponent(Component& c);
    void CompactRegistry();
    // Runs one frame pass over the components that override it, in creation order.
    template <class Call>
    void RunPass(int pass, bool needStarted, Call call);
    void DropFromPass(Component& c, int pass);
    void QueueStart(Component& c);
    void Forget(Component& c);

    TimeState m_Time;
    InputState m_Input;
    FrameTape* m_Tape = nullptr;
    RandomState m_Random;
    ResourcesState m_Resources;
    DeviceState m_Device;
    RoutineScheduler m_Routines;
    std::vector<std::unique_ptr<EngineSystem>> m_Systems;

    // Before the scenes: their objects leave it as they go.
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> m_Tagged;
    std::unordered_multimap<size_t, GameObject*> m_Named;
    uint64_t m_NextSceneOrder = 1;
    std::unique_ptr<Scene> m_Active;
    std::unique_ptr<Scene> m_Persistent;
    std::vector<std::string> m_BuildList;
    SceneBuilder m_Builder;
    int m_PendingLoad = -1;
    std::shared_ptr<AsyncOperation> m_PendingAsync;
    struct Listener {
        int id;
        std::function<void(const SceneInfo&, const SceneInfo&)> changed;
        std::function<void(const SceneInfo&)> loaded;
    };
    std::vector<Listener> m_Listeners;
    int m_NextListener = 1;

    std::vector<Component*> m_Registry;
    // Per frame pass (fixed, update, late, GUI): the components that have it, in creation order;
    // slots of dropped components are null until the end of the frame.
    struct PassList {
        std::vector<Component*> items;
        bool dirty = false;
    };
    PassList m_Passes[4];
    // Enabled components not started yet, in creation order.
    std::vector<Component*> m_StartQueue;
    uint64_t m_NextSerial = 1;
    mutable std::unordered_map<std::type_index, TypeBucket> m_Buckets;
    bool m_RegistryDirty = false;
    int m_BuildDepth = 0;
    std::vector<Ref<GameObject>> m_BuildPending;
    std::vector<Ref<Object>> m_PendingDestroy;
    struct Delayed {
        Ref<Object> obj;
        double at;
    };
    std::vector<Delayed> m_Delayed;
    double m_FixedAccumulator = 0.0;
    bool m_ShuttingDown = false;
};

}  // namespace engine
