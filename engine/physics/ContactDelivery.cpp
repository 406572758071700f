#include "engine/physics/ContactDelivery.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace engine::detail {

namespace {

constexpr auto Reacts = &ListeningTable::Reacts;

// Do two convex shapes touch: overlap, or gaps of at most `touch`? A yes/no needs no contact points.
bool ConvexTouch(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb,
                 btScalar touch) {
    btGjkEpaSolver2::sResults r;
    if (btGjkEpaSolver2::Distance(a, ta, b, tb, tb.getOrigin() - ta.getOrigin(), r))
        return r.distance - a->getMargin() - b->getMargin() <= touch;
    if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    return btGjkEpaSolver2::Penetration(a, ta, b, tb, tb.getOrigin() - ta.getOrigin(), r);
}

// The sure answers a box gives without GJK: `other` wholly inside it, or apart from it by more than
// `touch` along one of its axes (its bounds in the box's frame say both). 0 = no, 1 = yes, -1 = ask GJK.
int BoxAnswer(const btBoxShape* box, const btTransform& tbox, const btConvexShape* other, const btTransform& tother,
              btScalar touch) {
    btVector3 lo, hi;
    other->getAabb(tbox.inverseTimes(tother), lo, hi);
    const btVector3 he = box->getHalfExtentsWithMargin();
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (lo[i] > he[i] + touch || hi[i] < -he[i] - touch) return 0;
        inside = inside && lo[i] >= -he[i] && hi[i] <= he[i];
    }
    return inside ? 1 : -1;
}

bool PieceTouch(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb,
                btScalar touch) {
    int sure = -1;
    if (a->getShapeType() == BOX_SHAPE_PROXYTYPE)
        sure = BoxAnswer(static_cast<const btBoxShape*>(a), ta, b, tb, touch);
    if (sure < 0 && b->getShapeType() == BOX_SHAPE_PROXYTYPE)
        sure = BoxAnswer(static_cast<const btBoxShape*>(b), tb, a, ta, touch);
    return sure < 0 ? ConvexTouch(a, ta, b, tb, touch) : sure == 1;
}

}  // namespace

struct ContactDelivery::Side {
    Ref<Collider> self;
    Ref<GameObject> bodyObject;  // the Rigidbody's object when it is not the collider's own
    Collision collision;
};

struct ContactDelivery::Event {
    bool enter = false;
    bool trigger = false;
    uint64_t serialA = 0, serialB = 0;
    Side a, b;
};

ContactDelivery::ContactDelivery(CollisionDispatcher& dispatcher) : m_Dispatcher(dispatcher) {
    m_Dispatcher.delivery = this;
    m_Dispatcher.setNearCallback(&NearCallback);
}

ContactDelivery::~ContactDelivery() {
    if (m_Dispatcher.delivery == this) m_Dispatcher.delivery = nullptr;
}

ContactDelivery::PairHit ContactDelivery::MakeHit(ColliderEntry* c0, ColliderEntry* c1, const btPersistentManifold* m) {
    PairHit h;
    const bool order = c0->serial < c1->serial;
    h.a = order ? c0->serial : c1->serial;
    h.b = order ? c1->serial : c0->serial;
    h.ca = order ? c0 : c1;
    h.cb = order ? c1 : c0;
    h.manifold = m;
    return h;
}

void ContactDelivery::DropPairs(uint64_t serial) {
    const auto has = [&](const PairRecord& p) { return p.a == serial || p.b == serial; };
    std::erase_if(m_Pairs, has);
    std::erase_if(m_YesNo, has);
    m_LastFoundValid = false;
    std::erase_if(m_Answers, [&](const auto& kv) {
        const auto holds = [&](const std::vector<Piece>& pieces) {
            return std::any_of(pieces.begin(), pieces.end(), [&](const Piece& p) { return p.serial == serial; });
        };
        return holds(kv.second.pieces0) || holds(kv.second.pieces1);
    });
}

void ContactDelivery::Clear() {
    m_Pairs.clear();
    m_LastFoundValid = false;
    m_YesNo.clear();
    m_Answers.clear();
}

// ---- pair policy ----

// Bullet's narrow phase builds full contact points for every pair whose boxes overlap. Only the
// pairs the solver pushes apart need them. A pair the solver leaves alone (a trigger, or solid
// kinematic or static colliders meeting) matters only if a component on either side listens for
// its kind of event; a trigger then needs a yes/no answer, not contact points.
void ContactDelivery::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    if (!trigger && (!o0->isStaticOrKinematicObject() || !o1->isStaticOrKinematicObject())) {
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
        if (pair.m_algorithm && KinematicBesideSleeper(o0, o1) && !HasContacts(pair)) {
            // Bullet wakes whatever shares a manifold with a moving kinematic body, touching or not:
            // a character walking past would keep every prop beside its path awake. Without points
            // the pair needs no manifold; Bullet makes a new one when they come close.
            DropAlgorithm(pair, d);
        }
        return;
    }
    ContactDelivery* self = static_cast<CollisionDispatcher&>(d).delivery;
    if (!self) {
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
        return;
    }
    const Listening& l0 = self->m_Listening.Of(o0);
    const Listening& l1 = self->m_Listening.Of(o1);
    if (!Reacts(l0, l1, trigger)) {
        // Nobody on either side reacts, and the solver leaves the pair alone: no narrow phase, and
        // no manifold for the island and contact walks to pass over.
        DropAlgorithm(pair, d);
        return;
    }
    if (trigger && self->TriggerTouch(pair, o0, o1, d)) return;
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

bool ContactDelivery::KinematicBesideSleeper(const btCollisionObject* o0, const btCollisionObject* o1) {
    const auto sleeper = [](const btCollisionObject* o) {
        return !o->isStaticOrKinematicObject() && o->getActivationState() == ISLAND_SLEEPING;
    };
    return (o0->isKinematicObject() && sleeper(o1)) || (o1->isKinematicObject() && sleeper(o0));
}

bool ContactDelivery::HasContacts(btBroadphasePair& pair) {
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
        if (manifolds[i]->getNumContacts() > 0) return true;
    return false;
}

void ContactDelivery::DropAlgorithm(btBroadphasePair& pair, btCollisionDispatcher& d) {
    if (!pair.m_algorithm) return;
    pair.m_algorithm->~btCollisionAlgorithm();
    d.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

void ContactDelivery::ForgetPoints(btBroadphasePair& pair) {
    if (!pair.m_algorithm) return;
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

// The convex pieces of a Bullet object with their colliders; false when one is not convex.
bool ContactDelivery::Pieces(const btCollisionObject* o, std::vector<Piece>& out) {
    if (o->getUserIndex() == kTagSolo) {
        const btCollisionShape* s = o->getCollisionShape();
        if (!s->isConvex()) return false;
        auto* e = static_cast<ColliderEntry*>(o->getUserPointer());
        out.push_back({static_cast<const btConvexShape*>(s), o->getWorldTransform(), e, e->serial});
        return true;
    }
    if (o->getUserIndex() != kTagBody) return false;
    const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
    const btCollisionShape* s = o->getCollisionShape();
    if (s->isConvex()) {
        if (b->children.empty()) return false;
        out.push_back({static_cast<const btConvexShape*>(s), o->getWorldTransform(), b->children.front(),
                       b->children.front()->serial});
        return true;
    }
    if (!s->isCompound()) return false;
    const auto* compound = static_cast<const btCompoundShape*>(s);
    if (compound->getNumChildShapes() != static_cast<int>(b->children.size())) return false;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* c = compound->getChildShape(i);
        if (!c->isConvex()) return false;
        ColliderEntry* e = b->children[static_cast<size_t>(i)];
        out.push_back({static_cast<const btConvexShape*>(c), o->getWorldTransform() * compound->getChildTransform(i), e,
                       e->serial});
    }
    return true;
}

// A trigger pair: which collider pairs touch, as a yes/no. False leaves the pair to Bullet.
bool ContactDelivery::TriggerTouch(btBroadphasePair& pair, const btCollisionObject* o0, const btCollisionObject* o1,
                                   btCollisionDispatcher& d) {
    const auto key = std::make_pair(static_cast<const void*>(o0), static_cast<const void*>(o1));
    const bool asleep = !d.needsCollision(o0, o1);
    if (asleep) {
        // Both asleep: Bullet would keep their old points, so they keep touching as they did (as far
        // as anyone still reacts to them).
        auto it = m_Answers.find(key);
        if (it != m_Answers.end() && it->second.step + 1 == m_Step) {
            Answer& kept = it->second;
            if (kept.listening != m_Listening.Changes()) {
                std::erase_if(kept.hits, [this](const PairHit& h) {
                    return !Reacts(m_Listening.Of(*h.ca), m_Listening.Of(*h.cb), true);
                });
                kept.listening = m_Listening.Changes();
            }
            kept.step = m_Step;
            Keep(kept.hits);
            return true;
        }
    } else {
        // Neither side's shapes nor poses (nor who reacts to them) changed since last step: the
        // same answer, without taking the pieces apart again.
        auto it = m_Answers.find(key);
        if (it != m_Answers.end() && it->second.step + 1 == m_Step && it->second.epoch == m_ShapeEpoch &&
            it->second.listening == m_Listening.Changes() && it->second.placing0 == PlacingOf(o0) &&
            it->second.placing1 == PlacingOf(o1)) {
            ForgetPoints(pair);
            it->second.step = m_Step;
            Keep(it->second.hits);
            return true;
        }
    }
    m_Pieces0.clear();
    m_Pieces1.clear();
    if (!Pieces(o0, m_Pieces0) || !Pieces(o1, m_Pieces1)) return false;
    ForgetPoints(pair);
    Answer& answer = m_Answers[key];
    if (asleep) {
        // Asleep before they were ever asked about: no answer to keep; ask again once one wakes.
        answer = Answer{};
        answer.step = m_Step;
        return true;
    }
    const bool fresh = answer.step + 1 == m_Step && answer.listening == m_Listening.Changes();
    answer.listening = m_Listening.Changes();
    answer.step = m_Step;
    answer.epoch = m_ShapeEpoch;
    answer.placing0 = PlacingOf(o0);
    answer.placing1 = PlacingOf(o1);
    if (fresh && SamePieces(answer.pieces0, m_Pieces0) && SamePieces(answer.pieces1, m_Pieces1)) {
        Keep(answer.hits);
        return true;
    }
    answer.pieces0 = m_Pieces0;
    answer.pieces1 = m_Pieces1;
    answer.hits.clear();
    for (const Piece& a : m_Pieces0) {
        btVector3 alo, ahi;
        a.shape->getAabb(a.pose, alo, ahi);
        const btVector3 pad(kTouch, kTouch, kTouch);
        alo -= pad;
        ahi += pad;
        const Listening& la = m_Listening.Of(*a.entry);
        for (const Piece& b : m_Pieces1) {
            if (a.entry == b.entry || !Reacts(la, m_Listening.Of(*b.entry), true)) continue;
            btVector3 blo, bhi;
            b.shape->getAabb(b.pose, blo, bhi);
            if (!TestAabbAgainstAabb2(alo, ahi, blo, bhi)) continue;
            if (PieceTouch(a.shape, a.pose, b.shape, b.pose, kTouch))
                answer.hits.push_back(MakeHit(a.entry, b.entry, nullptr));
        }
    }
    Keep(answer.hits);
    return true;
}

ContactDelivery::Placing ContactDelivery::PlacingOf(const btCollisionObject* o) {
    return Placing{o->getCollisionShape(), o->getWorldTransform()};
}

// One hit at a time: most answers hold one or two, and a range insert costs more than they do.
void ContactDelivery::Keep(const std::vector<PairHit>& hits) {
    for (const PairHit& h : hits) m_YesNo.push_back(h);
}

bool ContactDelivery::SamePieces(const std::vector<Piece>& a, const std::vector<Piece>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].shape != b[i].shape || a[i].entry != b[i].entry || a[i].serial != b[i].serial ||
            !(a[i].pose == b[i].pose))
            return false;
    return true;
}

// ---- around the step ----

void ContactDelivery::BeginStep() {
    ++m_Step;
    m_Listening.TakeKey();
    // Answers not asked for last step may hold colliders that have gone since.
    std::erase_if(m_Answers, [&](const auto& kv) { return kv.second.step + 1 < m_Step; });
    ForgetUnsolvedContacts();
    m_YesNo.clear();
}

// Bullet keeps contact points from earlier steps and only drops them once they drift apart. Pairs
// the solver never pushes apart (triggers, kinematic against kinematic or static) pass through each
// other, so old points would linger; such pairs start each step afresh. Sleeping pairs are not
// looked at again by Bullet and keep theirs.
void ContactDelivery::ForgetUnsolvedContacts() {
    const int n = m_Dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = m_Dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (m->getNumContacts() == 0 || (!o0->isActive() && !o1->isActive())) continue;
        const bool solved = o0->hasContactResponse() && o1->hasContactResponse() &&
                            (!o0->isStaticOrKinematicObject() || !o1->isStaticOrKinematicObject());
        if (!solved) m->clearManifold();
    }
}

bool ContactDelivery::FindTouching(std::vector<PairRecord>& out, std::vector<PairHit>& hits) {
    std::vector<PairHit>& found = m_Found;
    found.clear();
    const int n = m_Dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = m_Dispatcher.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // A prop resting on the floor touches it all level long; with no one to tell, no record.
        const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        if (!Reacts(m_Listening.Of(o0), m_Listening.Of(o1), trigger)) continue;
        const bool single = o0->getUserIndex() != kTagBody && o1->getUserIndex() != kTagBody;
        const ColliderEntry* last0 = nullptr;
        const ColliderEntry* last1 = nullptr;
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouch) continue;
            ColliderEntry* c0 = ColliderAt(o0, pt.m_index0);
            ColliderEntry* c1 = ColliderAt(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || (c0 == last0 && c1 == last1)) continue;
            last0 = c0;
            last1 = c1;
            if (!Reacts(m_Listening.Of(*c0), m_Listening.Of(*c1), trigger)) continue;
            found.push_back(MakeHit(c0, c1, m));
            if (single) break;
        }
    }
    found.insert(found.end(), m_YesNo.begin(), m_YesNo.end());
    // Bullet hands the manifolds and pairs over in the same order step after step: the same pairs
    // found in the same order are the same touching set, with nothing to tell.
    const bool same = m_LastFoundValid && found.size() == m_LastFound.size() &&
                      std::equal(found.begin(), found.end(), m_LastFound.begin(),
                                 [](const PairHit& x, const PairHit& y) { return x.SameKey(y); });
    found.swap(m_LastFound);
    m_LastFoundValid = true;
    if (same) return false;
    hits = m_LastFound;
    std::sort(hits.begin(), hits.end());
    out.clear();
    for (const PairHit& h : hits)
        if (out.empty() || !out.back().SameKey(h)) out.push_back(h);
    return true;
}

// ---- events ----

Vector3 ContactDelivery::PointVelocity(const ColliderEntry& e, const btVector3& at) {
    if (!e.attached || !e.attached->m_Entry) return Vector3(0.0f);
    const BodyEntry* b = static_cast<const BodyEntry*>(e.attached->m_Entry);
    if (!b->body) return Vector3(0.0f);
    const btVector3 r = at - b->body->getCenterOfMassPosition();
    // Kinematic velocity comes from this step's move; a dynamic body's from before the solver.
    if (b->kinematic) return Gl(b->body->getVelocityInLocalPoint(r));
    return Gl(b->preLinear + b->preAngular.cross(r));
}

void ContactDelivery::AddContacts(Event& ev, const std::vector<PairHit>& hits, const PairRecord& p) {
    auto first = std::lower_bound(hits.begin(), hits.end(), p);
    Vector3 relSum(0.0f);
    int count = 0;
    const btPersistentManifold* lastManifold = nullptr;
    for (auto it = first; it != hits.end() && it->SameKey(p); ++it) {
        if (it->manifold == lastManifold) continue;
        lastManifold = it->manifold;
        const btPersistentManifold* m = it->manifold;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouch) continue;
            ColliderEntry* c0 = ColliderAt(m->getBody0(), pt.m_index0);
            ColliderEntry* c1 = ColliderAt(m->getBody1(), pt.m_index1);
            const bool aIs0 = c0 == p.ca && c1 == p.cb;
            const bool aIs1 = c1 == p.ca && c0 == p.cb;
            if (!aIs0 && !aIs1) continue;
            // Bullet's normal points from body 1 to body 0.
            const Vector3 nA = Gl(pt.m_normalWorldOnB) * (aIs0 ? 1.0f : -1.0f);
            const btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            ContactPoint cpA{Gl(mid), nA, pt.getDistance(), p.ca->collider, p.cb->collider};
            ContactPoint cpB{Gl(mid), -nA, pt.getDistance(), p.cb->collider, p.ca->collider};
            ev.a.collision.contacts.push_back(cpA);
            ev.b.collision.contacts.push_back(cpB);
            ev.a.collision.impulse += nA * pt.getAppliedImpulse();
            relSum += PointVelocity(*p.ca, mid) - PointVelocity(*p.cb, mid);
            ++count;
        }
    }
    ev.b.collision.impulse = -ev.a.collision.impulse;
    if (count > 0) relSum /= static_cast<float>(count);
    ev.a.collision.relativeVelocity = relSum;
    ev.b.collision.relativeVelocity = -relSum;
}

namespace {

void FillSide(Ref<Collider>& selfRef, Ref<GameObject>& bodyObject, Collision& c, ColliderEntry& self,
              ColliderEntry& other) {
    selfRef = self.collider;
    if (self.attached && &self.attached->gameObject() != &self.collider->gameObject())
        bodyObject = &self.attached->gameObject();
    c.collider = other.collider;
    c.gameObject = &other.collider->gameObject();
    c.rigidbody = other.attached;
    c.transform = other.attached ? &other.attached->transform() : &other.collider->transform();
    c.thisCollider = self.collider;
}

}  // namespace

ContactDelivery::Event ContactDelivery::MakeEvent(const PairRecord& p, bool enter) {
    Event ev;
    ev.enter = enter;
    ev.trigger = p.ca->trigger || p.cb->trigger;
    ev.serialA = p.a;
    ev.serialB = p.b;
    FillSide(ev.a.self, ev.a.bodyObject, ev.a.collision, *p.ca, *p.cb);
    FillSide(ev.b.self, ev.b.bodyObject, ev.b.collision, *p.cb, *p.ca);
    return ev;
}

bool ContactDelivery::StillPaired(const Event& ev) {
    const Collider* a = ev.a.self.Get();
    const Collider* b = ev.b.self.Get();
    if (!a || !b || !a->m_Entry || !b->m_Entry) return false;
    if (static_cast<const ColliderEntry*>(a->m_Entry)->serial != ev.serialA ||
        static_cast<const ColliderEntry*>(b->m_Entry)->serial != ev.serialB)
        return false;
    return !a->IsPendingDestroy() && !b->IsPendingDestroy() && !a->gameObject().IsPendingDestroy() &&
           !b->gameObject().IsPendingDestroy();
}

void ContactDelivery::Tell(const Event& ev, const Side& self, const Side& other, GameObject& go) {
    if (!go.activeInHierarchy() || go.IsPendingDestroy()) return;
    std::vector<Ref<Component>> receivers;
    receivers.reserve(go.Components().size());
    for (auto& c : go.Components()) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        if (!StillPaired(ev)) return;
        Component* c = r.Get();
        if (!c || c->IsPendingDestroy() || !go.activeInHierarchy()) continue;
        if (ev.trigger) {
            Collider& o = *other.self.Get();
            if (ev.enter)
                c->OnTriggerEnter(o);
            else
                c->OnTriggerExit(o);
        } else {
            if (ev.enter)
                c->OnCollisionEnter(self.collision);
            else
                c->OnCollisionExit(self.collision);
        }
    }
}

void ContactDelivery::Deliver(const Event& ev) {
    const Side* sides[2] = {&ev.a, &ev.b};
    for (int i = 0; i < 2; ++i) {
        const Side& self = *sides[i];
        const Side& other = *sides[1 - i];
        if (!StillPaired(ev)) return;
        Tell(ev, self, other, self.self->gameObject());
        if (GameObject* bo = self.bodyObject.Get()) {
            if (!StillPaired(ev)) return;
            Tell(ev, self, other, *bo);
        }
    }
}

void ContactDelivery::CollectAndDeliver() {
    std::vector<PairRecord>& current = m_Current;
    std::vector<PairHit>& hits = m_Hits;
    if (!FindTouching(current, hits)) return;

    std::vector<Event> exits, enters;
    size_t i = 0, j = 0;
    while (i < m_Pairs.size() || j < current.size()) {
        if (j == current.size() || (i < m_Pairs.size() && m_Pairs[i] < current[j])) {
            exits.push_back(MakeEvent(m_Pairs[i], false));
            ++i;
        } else if (i == m_Pairs.size() || current[j] < m_Pairs[i]) {
            Event ev = MakeEvent(current[j], true);
            if (!ev.trigger) AddContacts(ev, hits, current[j]);
            enters.push_back(std::move(ev));
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    m_Pairs.swap(current);
    for (const Event& ev : exits) Deliver(ev);
    for (const Event& ev : enters) Deliver(ev);
}

}  // namespace engine::detail
