#pragma once
#include <map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Canvas;
}

// Keeps the hiders' name tags from covering one another: each frame every tag goes back to its own
// place over its hider, then a tag that overlaps one lower on screen is lifted just clear of it.
class NameTagSpacing {
public:
    void Space(const std::vector<engine::Canvas*>& tags);

private:
    std::map<const engine::Canvas*, engine::Vector3> m_Home;  // each tag's own local position
};
