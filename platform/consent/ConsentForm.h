#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace platform {

// The consent service's form, over everything the game shows: consent to all, to nothing, or
// to the purposes one picks. Answering hands the ten purposes to the service and closes it.
class ConsentForm : public engine::Component {
public:
    enum class Mode { Consent, PrivacyOptions };
    static constexpr int kPurposes = 10;
    static constexpr int kSortingOrder = 31200;  // over full-screen ads, under the review card and toasts

    static ConsentForm* Open(Mode mode);
    // The form on screen, or null.
    static ConsentForm* Current();
    static const char* PurposeName(int index);

    Mode mode() const { return m_Mode; }
    bool purpose(int index) const { return m_Purposes.at(static_cast<size_t>(index)); }

    // What its buttons do.
    void AcceptAll();
    void RejectAll();
    void ManageOptions();
    void TogglePurpose(int index);
    void ConfirmChoices();

private:
    void Build();
    void Finish(const std::string& purposes);
    void RefreshToggle(int index);

    Mode m_Mode = Mode::Consent;
    std::array<bool, kPurposes> m_Purposes{};
    engine::GameObject* m_Main = nullptr;
    engine::GameObject* m_Choices = nullptr;
    std::array<engine::Button*, kPurposes> m_Toggles{};
    bool m_Done = false;
};

}  // namespace platform
