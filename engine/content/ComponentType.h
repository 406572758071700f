#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/FieldInfo.h"
#include "engine/core/ContactFilter.h"

namespace engine {

class Component;
class GameObject;

// A component type as content sees it: its name, how to add one, its designer fields.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(GameObject&)> add;        // adds a fresh instance to an object
    std::function<bool(const Component&)> isInstance;  // the component is this type (or derives from it)
    std::vector<FieldInfo> fields;                     // in declared order, base fields first
    uint8_t contactListening = 0;                      // Component::kHearsTriggers / kHearsCollisions
    ContactFilter reactsTo;                            // what those call-backs react to
    // Checks a loaded component (scene limits...); returns "" when fine, else what is wrong.
    std::vector<std::function<std::string(Component&)>> validators;

    const FieldInfo* FindField(std::string_view fieldName) const;
    // "a, b, c": for error messages.
    std::string FieldNames() const;
};

}  // namespace engine
