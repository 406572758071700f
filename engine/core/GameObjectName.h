#pragma once
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// A GameObject's name: text to read and assign like a string. Every change reaches the engine's
// name index, which answers GameObject::Find without walking every object.
class GameObjectName {
public:
    GameObjectName(const GameObjectName&) = delete;
    GameObjectName& operator=(const GameObjectName& other) { return *this = other.m_Value; }
    GameObjectName& operator=(std::string name);
    GameObjectName& operator=(const char* name) { return *this = std::string(name); }

    operator const std::string&() const { return m_Value; }
    operator std::string_view() const { return m_Value; }
    const std::string& str() const { return m_Value; }
    const char* c_str() const { return m_Value.c_str(); }
    bool empty() const { return m_Value.empty(); }
    size_t size() const { return m_Value.size(); }
    bool operator==(std::string_view name) const { return m_Value == name; }
    bool operator==(const GameObjectName& other) const { return m_Value == other.m_Value; }

    friend std::string operator+(const char* a, const GameObjectName& b) { return a + b.m_Value; }
    friend std::string operator+(const std::string& a, const GameObjectName& b) { return a + b.m_Value; }
    friend std::string operator+(const GameObjectName& a, const char* b) { return a.m_Value + b; }
    friend std::string operator+(const GameObjectName& a, const std::string& b) { return a.m_Value + b; }
    friend std::ostream& operator<<(std::ostream& os, const GameObjectName& n) { return os << n.m_Value; }

private:
    friend class GameObject;
    friend class Engine;
    GameObjectName(GameObject& owner, std::string value) : m_Owner(owner), m_Value(std::move(value)) {}

    GameObject& m_Owner;
    std::string m_Value;
    bool m_Indexed = false;  // in the engine's index (objects made by the engine, until it drops them)
};

}  // namespace engine
