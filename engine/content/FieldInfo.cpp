/*
 * Turns the value of a component's field into short readable text, and gives each field kind a
 * printable name. FieldInfo::ToText reads the value through the field's getter and passes it, or
 * each array item, to ScalarText, which picks a format by the type the variant holds. Integers of
 * an enum field go back through FieldInfo::EnumName, so flag sets print as joined names. Nothing
 * here changes the component or the field description.
 */
#include "engine/content/FieldInfo.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::Bool:
            return "bool";
        case FieldKind::String:
            return "string";
        case FieldKind::Vector2:
            return "Vector2";
        case FieldKind::Vector3:
            return "Vector3";
        case FieldKind::Color:
            return "Color";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::Object:
            return "object";
        case FieldKind::Point:
            return "scene point";
        case FieldKind::Component:
            return "component";
        case FieldKind::Template:
            return "template";
        case FieldKind::Data:
            return "data";
    }
    // Reached only when the value matches no case above.
    return "?";
}

namespace {

// to_chars without a precision writes the shortest text that reads back as the same float,
// whatever the locale, so 0.1f gives 0.1. It adds no terminator, hence the string is built up to
// r.ptr.
std::string Num(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Walks up the parents and prepends each name, giving root/child/object.
std::string PathOf(const GameObject& go) {
    std::string out = go.name;
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) out = t->gameObject().name + "/" + out;
    return out;
}

std::string Hex(const Color& c) {
    auto b = [](float v) {
        // Clamping keeps a channel within two hex digits: 1.5 becomes ff. Adding 0.5 rounds to
        // nearest, so 0.5 gives 128, printed as 80.
        const float k = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<unsigned>(k * 255.0f + 0.5f);
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

std::string ScalarText(const FieldInfo& f, const FieldScalar& s) {
    struct V {
        const FieldInfo& f;
        std::string operator()(std::monostate) const { return "none"; }
        // Enums are held as plain ints, so only the field's kind tells them apart.
        std::string operator()(int v) const { return f.kind == FieldKind::Enum ? f.EnumName(v) : std::to_string(v); }
        std::string operator()(float v) const { return Num(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
        std::string operator()(const Vector2& v) const { return "[" + Num(v.x) + ", " + Num(v.y) + "]"; }
        std::string operator()(const Vector3& v) const {
            return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + "]";
        }
        std::string operator()(const Color& v) const { return Hex(v); }
        std::string operator()(const Ref<GameObject>& v) const { return v ? PathOf(*v) : "none"; }
        std::string operator()(const Ref<Component>& v) const {
            return v ? PathOf(v->gameObject()) + " (" + ComponentRegistry::NameOf(*v) + ")" : "none";
        }
        std::string operator()(const std::shared_ptr<Template>& v) const { return v ? v->name() : "none"; }
        std::string operator()(const std::shared_ptr<const void>& v) const {
            if (!v) return "none";
            // Type-erased data can't be printed without the field's own describeData.
            return f.describeData ? f.describeData(v) : "data";
        }
    };
    return std::visit(V{f}, s);
}

}  // namespace

// An exact match wins, and the first listed name if several share the value. With A=1, B=2, AB=3
// and C=4 as flags, 7 gives AB|C.
std::string FieldInfo::EnumName(int v) const {
    for (const auto& [n, value] : enumValues)
        if (value == v) return n;
    if (flags) {
        // Widest named groups first: FreezeRotation|FreezePositionY rather than five single flags.
        auto named = enumValues;
        // The stable sort keeps names with equally many bits in declared order.
        std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
            return std::popcount(static_cast<unsigned>(a.second)) > std::popcount(static_cast<unsigned>(b.second));
        });
        std::string out;
        int rest = v;
        for (const auto& [n, value] : named)
            if (value != 0 && (rest & value) == value) {
                out += (out.empty() ? "" : "|") + n;
                // Clearing the bits stops A and B from being named again after AB.
                rest &= ~value;
            }
        if (rest == 0 && !out.empty()) return out;
    }
    // Bits left unnamed discard the partial names: 9 prints as 9, not as A plus a remainder.
    return std::to_string(v);
}

// Gives ? for a field without a getter and [] for an empty array.
std::string FieldInfo::ToText(const Component& c) const {
    if (!get) return "?";
    const FieldValue v = get(c);
    if (!isArray) return ScalarText(*this, v.value);
    std::string out = "[";
    for (size_t i = 0; i < v.items.size(); ++i) {
        if (i) out += ", ";
        out += ScalarText(*this, v.items[i]);
    }
    return out + "]";
}

}  // namespace engine
