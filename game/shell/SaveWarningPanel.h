#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The warning that progress will not be saved: where the save should have gone and why it cannot.
// One panel at a time, on top of every screen and kept across scene loads until the player closes it
// (its OK control, which Esc also presses). Anything that finds the save failing may Show() it.
class SaveWarningPanel : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/SaveWarning";

    engine::Ref<engine::Text> Where;
    engine::Ref<engine::Text> Why;
    engine::Ref<engine::Button> OkBtn;

    // Shows the panel (or updates the one shown). False when its template cannot be loaded.
    static bool Show(const std::string& where, const std::string& why);
    // The panel on screen, or null.
    static SaveWarningPanel* Current();

    void Awake() override;
    void OnDestroy() override;
    void Close();

private:
    static inline engine::Ref<SaveWarningPanel> s_Current;
};
