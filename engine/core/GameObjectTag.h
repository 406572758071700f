#pragma once
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// A GameObject's tag: text to read and assign like a string. Every change reaches the engine's tag
// index, which answers FindGameObjectsWithTag without walking every object.
class GameObjectTag {
public:
    static constexpr std::string_view kUntagged = "Untagged";

    GameObjectTag(const GameObjectTag&) = delete;
    GameObjectTag& operator=(const GameObjectTag& other) { return *this = other.m_Value; }
    GameObjectTag& operator=(std::string tag);

    operator const std::string&() const { return m_Value; }
    const std::string& str() const { return m_Value; }
    const char* c_str() const { return m_Value.c_str(); }
    bool operator==(std::string_view tag) const { return m_Value == tag; }

    friend std::string operator+(const char* a, const GameObjectTag& b) { return a + b.m_Value; }
    friend std::string operator+(const std::string& a, const GameObjectTag& b) { return a + b.m_Value; }
    friend std::ostream& operator<<(std::ostream& os, const GameObjectTag& t) { return os << t.m_Value; }

private:
    friend class GameObject;
    explicit GameObjectTag(GameObject& owner) : m_Owner(owner) {}

    GameObject& m_Owner;
    std::string m_Value{kUntagged};
};

}  // namespace engine
