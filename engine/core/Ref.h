#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Shared by an engine object and every handle to it; cleared when the engine destroys the object.
struct LifeToken {
    bool alive = true;
};

// A handle that reads as empty once the engine has destroyed what it points at.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_Ptr(p), m_Life(p ? p->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Ptr(other.Raw()), m_Life(other.LifePtr()) {}

    T* Get() const { return (m_Life && m_Life->alive) ? m_Ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        m_Ptr = nullptr;
        m_Life.reset();
    }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // For conversions between handle types; not for game code.
    T* Raw() const { return m_Ptr; }
    const std::shared_ptr<LifeToken>& LifePtr() const { return m_Life; }

private:
    T* m_Ptr = nullptr;
    std::shared_ptr<LifeToken> m_Life;
};

}  // namespace engine
