#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/store/PlayerPrefs.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The warning that progress is not being saved: where the save should have gone and why it cannot,
// for a data folder that cannot be written at start and for a save that failed during play. One
// panel at a time, on top of every screen and kept across scene loads until the player closes it
// (its OK control, which Esc also presses); a new cause updates the panel shown.
class SaveWarningPanel : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/SaveWarning";

    engine::Ref<engine::Text> Where;
    engine::Ref<engine::Text> Why;
    engine::Ref<engine::Button> OkBtn;

    // Shows the panel (or updates the one shown). False when its template cannot be loaded.
    static bool Show(const std::string& where, const std::string& why);
    // A failed save as the store reported it (what SaveProblemWatch hands on).
    static void ShowSaveProblem(const engine::PlayerPrefs::SaveProblem& problem);
    // The panel on screen, or null.
    static SaveWarningPanel* Current();

    void Awake() override;
    void OnDestroy() override;
    void Close();

private:
    static inline engine::Ref<SaveWarningPanel> s_Current;
};
