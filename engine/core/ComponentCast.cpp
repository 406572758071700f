/*
 * Numbers component types in the order they are first asked about: 1, 2, 3, leaving 0 free.
 */
#include "engine/core/ComponentCast.h"

#include <typeindex>
#include <unordered_map>

namespace engine::detail {

uint32_t ComponentTypeIdOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, uint32_t> ids;
    auto [it, added] = ids.try_emplace(type, static_cast<uint32_t>(ids.size() + 1));
    return it->second;
}

}  // namespace engine::detail
