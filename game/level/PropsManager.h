#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "game/level/AllProps.h"
#include "game/level/PropsType.h"

// The identity of a prop object: its kind and whose shape it is.
class PropsManager : public engine::Component {
public:
    AllProps _PropsID = AllProps::Apple;
    PropsType _PropsType = PropsType::DummyProps;

    // Sets _PropsID from the object's name; logs an error and keeps it when the name is no kind.
    void AssignID();
    // The height of the prop's top in the world (its colliders' highest point), for what shows over it.
    float Top() const;

private:
    // The last answer of Top and what it was worked out from: kept while no object or component of
    // the level came or went, no parent changed, and neither the prop nor any of its colliders
    // moved or changed shape (the name tags ask every frame, and a hidden prop stands still).
    struct TopPiece {
        const engine::Collider* collider;
        uint64_t version;
        engine::Collider::ShapeKey key;
    };
    struct TopMemo {
        uint64_t hierarchy = 0;
        uint64_t parents = 0;
        uint64_t version = 0;
        float top = 0.0f;
        std::vector<TopPiece> pieces;
    };
    bool TopStillHolds() const;
    mutable TopMemo m_Top;
};
