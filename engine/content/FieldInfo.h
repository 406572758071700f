#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Template;

// What a designer field holds. Arrays are the same kinds with FieldInfo::isArray set.
enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Vector2,
    Vector3,
    Color,
    Enum,       // stored as its int value; FieldInfo::enumValues names them
    Object,     // Ref<GameObject>
    Point,      // Ref<GameObject> whose transform is the point that matters
    Component,  // Ref<SomeComponent>; FieldInfo::componentType names it
    Template,   // std::shared_ptr<Template>
    Data,       // authored data of the field's own shape (an animator controller...), parsed by the field
};

const char* FieldKindName(FieldKind kind);

// One value of a field, type-erased. Enum values travel as int; component refs as Ref<Component>.
using FieldScalar =
    std::variant<std::monostate, int, float, bool, std::string, Vector2, Vector3, Color, Ref<GameObject>,
                 Ref<Component>, std::shared_ptr<Template>, std::shared_ptr<const void>>;

// A scalar field uses `value`; an array field uses `items`.
struct FieldValue {
    FieldScalar value;
    std::vector<FieldScalar> items;
};

// A designer field of a component type: what the loader writes and the inspector reads.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool isArray = false;
    std::vector<std::pair<std::string, int>> enumValues;  // Enum only
    bool flags = false;  // Enum only: values combine; content may give a list of names or any number
    std::type_index componentType = typeid(void);  // Component only: the target type
    // Component only: the target-type component on an object, or null.
    std::function<Component*(GameObject&)> findComponent;
    // Component only: whether a component is of the target type.
    std::function<bool(const Component&)> acceptsComponent;

    // Data only: the JSON value to the field's data (throws ContentValueError), and a one-line summary.
    std::function<std::shared_ptr<const void>(const nlohmann::json&)> parseData;
    std::function<std::string(const std::shared_ptr<const void>&)> describeData;

    std::function<FieldValue(const Component&)> get;
    std::function<void(Component&, const FieldValue&)> set;

    // The value as one line of text: numbers, [x, y, z], #rrggbbaa, enum names, object paths, template names.
    std::string ToText(const Component& c) const;
    // The enum name of `v` (names joined by | for flags), or the number when it has none.
    std::string EnumName(int v) const;
};

}  // namespace engine
