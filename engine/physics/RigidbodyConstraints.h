/*
 * Packs six axis locks into the bits of one scoped enum and supplies the operators such an enum
 * lacks, so callers can combine, clear and test locks without casts.
 */
#pragma once

namespace engine {

// Axes a Rigidbody may not move or turn along; flags combine with | like the original engine's.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    // The three bits 2, 4 and 8 make 14; the rotation bits make 112, and FreezeAll is 126.
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    // The mask keeps undefined bits out of the result: ~FreezePositionX is 126 - 2 = 124, not a
    // negative number.
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a | b;
}
constexpr RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a & b;
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    // Every bit of flag must be present: FreezePositionX alone does not satisfy FreezePosition, as
    // 2 & 14 is 2. Testing for None is always true.
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

}  // namespace engine
