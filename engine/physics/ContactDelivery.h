#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/CollisionDispatcher.h"
#include "engine/physics/ListeningTable.h"
#include "engine/physics/PhysicsEntries.h"

namespace engine::detail {

// Which collider pairs touch after a step, and the enter/exit call-backs that follow from it. It
// also decides, as Bullet's near call-back, which pairs need contact points at all.
class ContactDelivery {
public:
    explicit ContactDelivery(CollisionDispatcher& dispatcher);
    ~ContactDelivery();
    ContactDelivery(const ContactDelivery&) = delete;
    ContactDelivery& operator=(const ContactDelivery&) = delete;

    // Before the step: old points of pairs that pass through each other go.
    void BeginStep();
    // After the step: exits, then enters, to both sides' components.
    void CollectAndDeliver();
    // A collider left the world (or became another kind): its pairs end without exits.
    void DropPairs(uint64_t serial);
    void Clear();
    // A shape was made, dropped or put together anew, or a piece moved on its body: the objects'
    // poses alone no longer say their pieces are where they were.
    void ShapesChanged() { ++m_ShapeEpoch; }
    int TouchingPairCount() const { return static_cast<int>(m_Pairs.size()); }

private:
    struct PairRecord {
        uint64_t a = 0, b = 0;  // serials, a < b
        ColliderEntry* ca = nullptr;
        ColliderEntry* cb = nullptr;
        bool operator<(const PairRecord& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool SameKey(const PairRecord& o) const { return a == o.a && b == o.b; }
    };
    struct PairHit : PairRecord {
        const btPersistentManifold* manifold = nullptr;
    };
    struct Piece {
        const btConvexShape* shape;
        btTransform pose;
        ColliderEntry* entry;
        uint64_t serial;
    };
    struct Side;
    struct Event;
    // A trigger pair's last yes/no answer and the pieces it was worked out from: while neither
    // side moves, GJK would only give the same answer again.
    // What a Bullet object's pieces follow from while no shape changes and no piece moves on its
    // body: its shape and its pose.
    struct Placing {
        const btCollisionShape* shape = nullptr;
        btTransform pose = btTransform::getIdentity();
        bool operator==(const Placing& o) const { return shape == o.shape && pose == o.pose; }
    };
    struct Answer {
        std::vector<Piece> pieces0, pieces1;
        std::vector<PairHit> hits;
        uint64_t step = 0;
        uint64_t epoch = 0;  // m_ShapeEpoch when placing0/1 were taken; 0: not taken
        uint64_t listening = 0;  // the listeners' change count the hits were found under
        Placing placing0, placing1;
    };
    struct PairKeyHash {
        size_t operator()(const std::pair<const void*, const void*>& k) const {
            return std::hash<const void*>()(k.first) * 31u ^ std::hash<const void*>()(k.second);
        }
    };
    static Placing PlacingOf(const btCollisionObject* o);
    void Keep(const std::vector<PairHit>& hits);
    static bool SamePieces(const std::vector<Piece>& a, const std::vector<Piece>& b);

    static PairHit MakeHit(ColliderEntry* c0, ColliderEntry* c1, const btPersistentManifold* m);
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);
    static void ForgetPoints(btBroadphasePair& pair);
    static void DropAlgorithm(btBroadphasePair& pair, btCollisionDispatcher& d);
    static bool KinematicBesideSleeper(const btCollisionObject* o0, const btCollisionObject* o1);
    static bool HasContacts(btBroadphasePair& pair);
    static bool Pieces(const btCollisionObject* o, std::vector<Piece>& out);
    bool TriggerTouch(btBroadphasePair& pair, const btCollisionObject* o0, const btCollisionObject* o1,
                      btCollisionDispatcher& d);
    void ForgetUnsolvedContacts();
    // The touching pairs, sorted with their hits; false when they are last step's (left as they were).
    bool FindTouching(std::vector<PairRecord>& out, std::vector<PairHit>& hits);
    static Vector3 PointVelocity(const ColliderEntry& e, const btVector3& at);
    void AddContacts(Event& ev, const std::vector<PairHit>& hits, const PairRecord& p);
    static Event MakeEvent(const PairRecord& p, bool enter);
    static bool StillPaired(const Event& ev);
    static void Tell(const Event& ev, const Side& self, const Side& other, GameObject& go);
    static void Deliver(const Event& ev);

    CollisionDispatcher& m_Dispatcher;
    ListeningTable m_Listening;
    std::vector<PairRecord> m_Pairs;  // touching after the last step, sorted
    // Trigger pairs found touching by a yes/no test this step.
    std::vector<PairHit> m_YesNo;
    // Scratch of CollectAndDeliver, kept for its capacity.
    std::vector<PairRecord> m_Current;
    std::vector<PairHit> m_Hits;
    // The hits as found this step and last step, in Bullet's order.
    std::vector<PairHit> m_Found, m_LastFound;
    bool m_LastFoundValid = false;  // m_Pairs is what m_LastFound says
    std::vector<Piece> m_Pieces0, m_Pieces1;
    std::unordered_map<std::pair<const void*, const void*>, Answer, PairKeyHash> m_Answers;
    uint64_t m_Step = 0;
    uint64_t m_ShapeEpoch = 1;
};

}  // namespace engine::detail
