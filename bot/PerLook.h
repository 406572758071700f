#pragma once
#include <cstdint>

#include "bot/BotEyes.h"

namespace bot {

// An answer read off the screen, worked out again only once the eyes have looked again: the bot's
// parts ask theirs every frame, and the eyes look less often.
template <typename T>
class PerLook {
public:
    template <typename Find>
    const T& Get(const BotEyes& eyes, Find&& find) {
        if (m_Eyes != &eyes || m_Look != eyes.Looks()) {
            m_Eyes = &eyes;
            m_Look = eyes.Looks();
            m_Value = find(eyes);
        }
        return m_Value;
    }

private:
    const BotEyes* m_Eyes = nullptr;
    uint64_t m_Look = 0;
    T m_Value{};
};

}  // namespace bot
