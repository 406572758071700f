/*
 * Stores the component declarations and answers lookups by name, by C++ type or by live object.
 * Slot creates or resets the entry for a declaration; the Find overloads, TypeOf, NameOf and Types
 * read the same RegistryData, whose list owns the entries while both maps only point to them.
 */
#include "engine/content/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

namespace engine {

namespace {
struct RegistryData {
    std::vector<std::unique_ptr<ComponentType>> types;  // stable addresses, registration order
    std::map<std::string, ComponentType*, std::less<>> byName;
    std::map<std::type_index, ComponentType*> byType;
    uint64_t generation = 0;
};
// A function-local static is built on first use, so declarations made during static initialisation
// find it ready.
RegistryData& Data() {
    static RegistryData d;
    return d;
}
std::string Demangle(const char* name) {
    int status = 0;
    char* s = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = (status == 0 && s) ? s : name;
    // __cxa_demangle allocates with malloc, so the buffer is released with free, which accepts the
    // null left by a failed call.
    std::free(s);
    return out;
}
}  // namespace

ComponentType& ComponentRegistry::Slot(const std::string& name, std::type_index type) {
    RegistryData& d = Data();
    ++d.generation;
    ComponentType* t = nullptr;
    if (auto it = d.byName.find(name); it != d.byName.end()) {
        t = it->second;
        // A name declared again keeps its entry's address, so held ComponentType pointers stay
        // valid, but the old C++ type must stop leading here. FieldInfo pointers into the entry
        // die when its fields are cleared below.
        d.byType.erase(t->type);
    } else {
        d.types.push_back(std::make_unique<ComponentType>());
        t = d.types.back().get();
        d.byName[name] = t;
    }
    t->name = name;
    t->type = type;
    t->fields.clear();
    t->validators.clear();
    d.byType[type] = t;
    return *t;
}

uint64_t ComponentRegistry::Generation() {
    return Data().generation;
}

const ComponentType* ComponentRegistry::Find(std::string_view typeName) {
    auto& m = Data().byName;
    auto it = m.find(typeName);
    return it == m.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto& m = Data().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& c) {
    if (const ComponentType* t = Find(std::type_index(typeid(c)))) return t;
    // Nearest registered base: the one with the most fields is the most derived in practice.
    const ComponentType* best = nullptr;
    // On an equal field count the earlier registration wins, since only a larger count replaces
    // the best so far.
    for (const auto& t : Data().types)
        if (t->isInstance && t->isInstance(c) && (!best || t->fields.size() > best->fields.size())) best = t.get();
    return best;
}

std::string ComponentRegistry::NameOf(std::type_index type) {
    if (const ComponentType* t = Find(type)) return t->name;
    std::string n = Demangle(type.name());
    if (n.rfind("engine::", 0) == 0) n = n.substr(8);
    return n;
}

std::string ComponentRegistry::NameOf(const Component& c) {
    // Looks up the exact type only, so an unregistered subclass reports its own C++ name, not that
    // of the registered base TypeOf would pick.
    if (const ComponentType* t = Find(std::type_index(typeid(c)))) return t->name;
    return NameOf(std::type_index(typeid(c)));
}

std::vector<const ComponentType*> ComponentRegistry::Types() {
    std::vector<const ComponentType*> out;
    for (const auto& t : Data().types) out.push_back(t.get());
    return out;
}

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

std::string ComponentType::FieldNames() const {
    std::string out;
    for (const auto& f : fields) {
        if (!out.empty()) out += ", ";
        out += f.name;
    }
    return out.empty() ? "no fields" : out;
}

}  // namespace engine
