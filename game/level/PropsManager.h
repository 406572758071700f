#pragma once
#include "engine/core/Component.h"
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
};
