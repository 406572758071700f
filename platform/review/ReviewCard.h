#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace platform {

// The store's review card over the game: stars, "Submit" and "Not now". The store keeps the
// rating to itself; the game only learns that the card went away.
class ReviewCard : public engine::Component {
public:
    static constexpr int kSortingOrder = 31500;

    static ReviewCard* Open(std::function<void()> onClosed);
    static ReviewCard* Current();

    int stars() const { return m_Stars; }
    void SetStars(int count);
    void Close();

private:
    void Build();
    std::function<void()> m_OnClosed;
    std::array<engine::Image*, 5> m_StarImages{};
    int m_Stars = 0;
    bool m_Closed = false;
};

}  // namespace platform
