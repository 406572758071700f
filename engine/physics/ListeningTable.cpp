#include "engine/physics/ListeningTable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::detail {

namespace {

// Every tag no listener names (and any past the 63rd) shares the last bit.
constexpr uint64_t kOtherTags = uint64_t{1} << 63;
constexpr uint64_t kAnyTag = ~uint64_t{0};

}  // namespace

void ListeningTable::TakeKey() {
    m_Key = (Engine::HierarchyClock() << 6) | m_Tags.size();
}

uint64_t ListeningTable::TagBit(std::string_view tag) const {
    for (size_t i = 0; i < m_Tags.size(); ++i)
        if (m_Tags[i] == tag) return uint64_t{1} << i;
    return kOtherTags;
}

// A listener's tag: empty reacts to any object. Naming a tag not seen before changes the key.
uint64_t ListeningTable::ReactsToBits(std::string_view tag) {
    if (tag.empty()) return kAnyTag;
    const uint64_t bit = TagBit(tag);
    if (bit != kOtherTags || m_Tags.size() >= 63) return bit;
    m_Tags.emplace_back(tag);
    TakeKey();
    return uint64_t{1} << (m_Tags.size() - 1);
}

void ListeningTable::AddListenersOn(const GameObject& go, Listening& l) {
    for (auto& c : go.Components()) {
        if (c->IsPendingDestroy()) continue;
        const uint8_t hears = c->ContactListening();
        if (hears & Component::kHearsTriggers) l.triggersFrom |= ReactsToBits(c->ReactsTo().triggersFromTag);
        if (hears & Component::kHearsCollisions) l.collisionsFrom |= ReactsToBits(c->ReactsTo().collisionsFromTag);
    }
}

void ListeningTable::Refresh(Listening& l, const Listening& fresh) {
    if (l.key != 0 && !(l == fresh)) ++m_Changes;
    l = fresh;
}

// A collider's: the listeners on its object and on its Rigidbody's object, its object's tag. Worked
// out again while a listener names a new tag on the way.
void ListeningTable::WorkOut(ColliderEntry& e) {
    while (e.listening.key != m_Key) {
        const uint64_t key = m_Key;
        Listening l;
        AddListenersOn(e.collider->gameObject(), l);
        if (e.attached && &e.attached->gameObject() != &e.collider->gameObject())
            AddListenersOn(e.attached->gameObject(), l);
        l.tags = TagBit(e.collider->gameObject().tag.str());
        l.key = key;
        Refresh(e.listening, l);
    }
}

void ListeningTable::WorkOut(BodyEntry& b) {
    while (b.listening.key != m_Key) {
        const uint64_t key = m_Key;
        Listening l;
        AddListenersOn(b.rb->gameObject(), l);
        for (ColliderEntry* c : b.children) {
            const Listening& cl = Of(*c);
            l.triggersFrom |= cl.triggersFrom;
            l.collisionsFrom |= cl.collisionsFrom;
            l.tags |= cl.tags;
        }
        l.key = key;
        Refresh(b.listening, l);
    }
}

}  // namespace engine::detail
