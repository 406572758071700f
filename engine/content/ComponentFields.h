#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {

namespace fieldtraits {

template <class V, class = void>
struct Traits;  // no designer field of this C++ type

template <>
struct Traits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static FieldScalar To(const int& v) { return v; }
    static void From(const FieldScalar& s, int& v) {
        if (auto* p = std::get_if<int>(&s)) v = *p;
    }
};
template <>
struct Traits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static FieldScalar To(const float& v) { return v; }
    static void From(const FieldScalar& s, float& v) {
        if (auto* p = std::get_if<float>(&s)) v = *p;
        if (auto* p = std::get_if<int>(&s)) v = static_cast<float>(*p);
    }
};
template <>
struct Traits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static FieldScalar To(const bool& v) { return v; }
    static void From(const FieldScalar& s, bool& v) {
        if (auto* p = std::get_if<bool>(&s)) v = *p;
    }
};
template <>
struct Traits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static FieldScalar To(const std::string& v) { return v; }
    static void From(const FieldScalar& s, std::string& v) {
        if (auto* p = std::get_if<std::string>(&s)) v = *p;
    }
};
template <>
struct Traits<Vector2> {
    static constexpr FieldKind kind = FieldKind::Vector2;
    static FieldScalar To(const Vector2& v) { return v; }
    static void From(const FieldScalar& s, Vector2& v) {
        if (auto* p = std::get_if<Vector2>(&s)) v = *p;
    }
};
template <>
struct Traits<Vector3> {
    static constexpr FieldKind kind = FieldKind::Vector3;
    static FieldScalar To(const Vector3& v) { return v; }
    static void From(const FieldScalar& s, Vector3& v) {
        if (auto* p = std::get_if<Vector3>(&s)) v = *p;
    }
};
template <>
struct Traits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static FieldScalar To(const Color& v) { return v; }
    static void From(const FieldScalar& s, Color& v) {
        if (auto* p = std::get_if<Color>(&s)) v = *p;
    }
};
template <>
struct Traits<Ref<GameObject>> {
    static constexpr FieldKind kind = FieldKind::Object;
    static FieldScalar To(const Ref<GameObject>& v) { return v; }
    static void From(const FieldScalar& s, Ref<GameObject>& v) {
        if (auto* p = std::get_if<Ref<GameObject>>(&s)) v = *p;
        if (std::holds_alternative<std::monostate>(s)) v.Reset();
    }
};
template <>
struct Traits<std::shared_ptr<Template>> {
    static constexpr FieldKind kind = FieldKind::Template;
    static FieldScalar To(const std::shared_ptr<Template>& v) { return v; }
    static void From(const FieldScalar& s, std::shared_ptr<Template>& v) {
        if (auto* p = std::get_if<std::shared_ptr<Template>>(&s)) v = *p;
        if (std::holds_alternative<std::monostate>(s)) v.reset();
    }
};
// Authored data of a field's own shape, held as a shared pointer to const.
template <class X>
struct Traits<std::shared_ptr<const X>, std::enable_if_t<!std::is_same_v<X, Template>>> {
    static constexpr FieldKind kind = FieldKind::Data;
    using Target = X;
    static FieldScalar To(const std::shared_ptr<const X>& v) { return std::shared_ptr<const void>(v); }
    static void From(const FieldScalar& s, std::shared_ptr<const X>& v) {
        if (auto* p = std::get_if<std::shared_ptr<const void>>(&s)) v = std::static_pointer_cast<const X>(*p);
        if (std::holds_alternative<std::monostate>(s)) v.reset();
    }
};
// A handle to a component of type U.
template <class U>
struct Traits<Ref<U>, std::enable_if_t<std::is_base_of_v<Component, U>>> {
    static constexpr FieldKind kind = FieldKind::Component;
    using Target = U;
    static FieldScalar To(const Ref<U>& v) { return Ref<Component>(v.Get()); }
    static void From(const FieldScalar& s, Ref<U>& v) {
        if (auto* p = std::get_if<Ref<Component>>(&s)) v = Ref<U>(dynamic_cast<U*>(p->Get()));
        if (std::holds_alternative<std::monostate>(s)) v.Reset();
    }
};
template <class E>
struct Traits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static FieldScalar To(const E& v) { return static_cast<int>(v); }
    static void From(const FieldScalar& s, E& v) {
        if (auto* p = std::get_if<int>(&s)) v = static_cast<E>(*p);
    }
};

template <class V>
struct IsVector : std::false_type {
    using Item = V;
};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {
    using Item = X;
};

// A field value type, scalar or array: its kind and the conversions to and from FieldValue.
template <class V>
struct Field {
    static constexpr bool isArray = IsVector<V>::value;
    using Item = typename IsVector<V>::Item;
    using ItemTraits = Traits<Item>;
    static constexpr FieldKind kind = ItemTraits::kind;

    static FieldValue To(const V& v) {
        FieldValue out;
        if constexpr (isArray) {
            out.items.reserve(v.size());
            for (const auto& x : v) out.items.push_back(ItemTraits::To(x));
        } else {
            out.value = ItemTraits::To(v);
        }
        return out;
    }
    static void From(const FieldValue& fv, V& v) {
        if constexpr (isArray) {
            v.clear();
            v.resize(fv.items.size());
            for (size_t i = 0; i < fv.items.size(); ++i) ItemTraits::From(fv.items[i], v[i]);
        } else {
            ItemTraits::From(fv.value, v);
        }
    }
};

}  // namespace fieldtraits

// Declares the designer fields of component type T, in order:
//   ComponentRegistry::Declare<Door>("Door").Field("speed", &Door::speed).Point("hinge", &Door::hinge);
// Field kinds follow the member's C++ type; enums need their value names.
template <class T>
class ComponentFields {
public:
    explicit ComponentFields(ComponentType& type) : m_Type(&type) {}

    // Any supported member: int, float, bool, std::string, Vector2, Vector3, Color, Ref<GameObject>,
    // Ref<SomeComponent>, std::shared_ptr<Template>, or a std::vector of one of them.
    template <class V, class C>
    ComponentFields& Field(std::string name, V C::*member) {
        using F = fieldtraits::Field<V>;
        static_assert(std::is_base_of_v<C, T>, "a member of the component or one of its bases");
        static_assert(F::kind != FieldKind::Enum, "an enum field needs its value names: use Enum()");
        return Property<V>(
            std::move(name), [member](const T& c) -> V { return c.*member; },
            [member](T& c, const V& v) { c.*member = v; });
    }

    // Readability aliases that also check the member's kind.
    template <class V, class C>
    ComponentFields& Int(std::string name, V C::*m) {
        static_assert(fieldtraits::Field<V>::kind == FieldKind::Int);
        return Field(std::move(name), m);
    }
    template <class V, class C>
    ComponentFields& Float(std::string name, V C::*m) {
        static_assert(fieldtraits::Field<V>::kind == FieldKind::Float);
        return Field(std::move(name), m);
    }
    template <class V, class C>
    ComponentFields& Bool(std::string name, V C::*m) {
        static_assert(fieldtraits::Field<V>::kind == FieldKind::Bool);
        return Field(std::move(name), m);
    }
    template <class V, class C>
    ComponentFields& String(std::string name, V C::*m) {
        static_assert(fieldtraits::Field<V>::kind == FieldKind::String);
        return Field(std::move(name), m);
    }
    template <class V, class C>
    ComponentFields& Object(std::string name, V C::*m) {
        static_assert(fieldtraits::Field<V>::kind == FieldKind::Object);
        return Field(std::move(name), m);
    }
    // A Ref<GameObject> (or a vector of them) used for its transform: a scene point.
    template <class V, class C>
    ComponentFields& Point(std::string name, V C::*m) {
        static_assert(fieldtraits::Field<V>::kind == FieldKind::Object, "a scene point is a Ref<GameObject>");
        Field(std::move(name), m);
        m_Type->fields.back().kind = FieldKind::Point;
        return *this;
    }
    template <class V, class C>
    ComponentFields& Ref(std::string name, V C::*m) {
        static_assert(fieldtraits::Field<V>::kind == FieldKind::Component, "Ref() is for Ref<SomeComponent>");
        return Field(std::move(name), m);
    }
    template <class V, class C>
    ComponentFields& Template(std::string name, V C::*m) {
        static_assert(fieldtraits::Field<V>::kind == FieldKind::Template);
        return Field(std::move(name), m);
    }

    // Flags: named values that combine (content may give one name, a list of names, or a number).
    template <class V, class C>
    ComponentFields& Flags(std::string name, V C::*member, std::vector<std::pair<std::string, int>> values) {
        EnumValues(std::move(name), member, std::move(values));
        m_Type->fields.back().flags = true;
        return *this;
    }

    // A std::shared_ptr<const X> member holding authored data of X's own shape: `parse` makes it from the
    // field's JSON value (throwing ContentValueError with what is wrong), `describe` sums it up for the
    // inspector.
    template <class X, class C>
    ComponentFields& Data(std::string name, std::shared_ptr<const X> C::*member,
                          std::function<std::shared_ptr<const X>(const nlohmann::json&)> parse,
                          std::function<std::string(const X&)> describe = nullptr) {
        Field(std::move(name), member);
        FieldInfo& f = m_Type->fields.back();
        f.parseData = [parse](const nlohmann::json& j) -> std::shared_ptr<const void> { return parse(j); };
        if (describe)
            f.describeData = [describe](const std::shared_ptr<const void>& v) {
                return describe(*static_cast<const X*>(v.get()));
            };
        return *this;
    }

    // Authored data behind accessors: V is std::shared_ptr<const X> or a std::vector of them (a table of
    // records the component keeps in its own shape). `parse` makes one X from its JSON value (throwing
    // ContentValueError with what is wrong), `describe` sums one up for the inspector.
    template <class V, class X>
    ComponentFields& DataProperty(std::string name, std::function<V(const T&)> get, std::function<void(T&, const V&)> set,
                                  std::function<std::shared_ptr<const X>(const nlohmann::json&)> parse,
                                  std::function<std::string(const X&)> describe = nullptr) {
        static_assert(fieldtraits::Field<V>::kind == FieldKind::Data);
        Property<V>(std::move(name), std::move(get), std::move(set));
        FieldInfo& f = m_Type->fields.back();
        f.parseData = [parse](const nlohmann::json& j) -> std::shared_ptr<const void> { return parse(j); };
        if (describe)
            f.describeData = [describe](const std::shared_ptr<const void>& v) {
                return describe(*static_cast<const X*>(v.get()));
            };
        return *this;
    }

    // An enum member (or vector of them) whose values are 0, 1, 2... in the order of `names`.
    template <class V, class C>
    ComponentFields& Enum(std::string name, V C::*member, const std::vector<std::string>& names) {
        std::vector<std::pair<std::string, int>> values;
        for (size_t i = 0; i < names.size(); ++i) values.emplace_back(names[i], static_cast<int>(i));
        return EnumValues(std::move(name), member, std::move(values));
    }
    template <class V, class C>
    ComponentFields& EnumValues(std::string name, V C::*member, std::vector<std::pair<std::string, int>> values) {
        static_assert(fieldtraits::Field<V>::kind == FieldKind::Enum);
        static_assert(std::is_base_of_v<C, T>, "a member of the component or one of its bases");
        Property<V>(
            std::move(name), [member](const T& c) -> V { return c.*member; },
            [member](T& c, const V& v) { c.*member = v; });
        m_Type->fields.back().enumValues = std::move(values);
        return *this;
    }

    // A field behind accessors (a clamped value, a setter with side effects).
    template <class V>
    ComponentFields& Property(std::string name, std::function<V(const T&)> get, std::function<void(T&, const V&)> set) {
        using F = fieldtraits::Field<V>;
        FieldInfo f;
        f.name = std::move(name);
        f.kind = F::kind;
        f.isArray = F::isArray;
        if constexpr (F::kind == FieldKind::Component) {
            using U = typename F::ItemTraits::Target;
            f.componentType = typeid(U);
            f.findComponent = [](GameObject& go) -> Component* { return go.GetComponent<U>(); };
            f.acceptsComponent = [](const Component& c) { return dynamic_cast<const U*>(&c) != nullptr; };
        }
        f.get = [get](const Component& c) { return F::To(get(static_cast<const T&>(c))); };
        f.set = [get, set](Component& c, const FieldValue& fv) {
            T& t = static_cast<T&>(c);
            V v = get(t);
            F::From(fv, v);
            set(t, v);
        };
        m_Type->fields.push_back(std::move(f));
        return *this;
    }
    // An enum behind accessors.
    template <class V>
    ComponentFields& EnumProperty(std::string name, std::function<V(const T&)> get,
                                  std::function<void(T&, const V&)> set, const std::vector<std::string>& names) {
        static_assert(fieldtraits::Field<V>::kind == FieldKind::Enum);
        Property<V>(std::move(name), std::move(get), std::move(set));
        for (size_t i = 0; i < names.size(); ++i) m_Type->fields.back().enumValues.emplace_back(names[i], int(i));
        return *this;
    }

    // Takes over the fields and checks of the already declared base type (Text after Widget).
    template <class Base>
    ComponentFields& Inherit();  // in ComponentRegistry.h

    // Run once the whole file is loaded and its references resolved; return "" when the component is fine,
    // else what is wrong with it (the loader stops with that message).
    ComponentFields& Validate(std::function<std::string(T&)> check) {
        m_Type->validators.push_back([check](Component& c) { return check(static_cast<T&>(c)); });
        return *this;
    }

    const ComponentType& type() const { return *m_Type; }

private:
    ComponentType* m_Type;
};

}  // namespace engine
