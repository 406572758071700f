#pragma once

namespace engine {

// The shapes the renderer knows, unit-sized like the original engine's defaults: box 1x1x1 centred,
// sphere diameter 1, cylinder and capsule 2 high and 1 across along Y, cone 1 high with a base 1 across
// pointing +Y; all centred on the origin. Plane 10x10 on XZ facing +Y.
enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Cone, Plane };

inline constexpr int kPrimitiveMeshCount = 6;

}  // namespace engine
