#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The settings screen, opened over the main menu or the pause panel and closed with its back
// control (Esc). Each row of its content is an object under `Rows` named after a control; the row
// may hold a "Value" text, "Minus" and "Plus" buttons (a stepper) and a "Press" button (a toggle, a
// choice, a key to rebind or an action). What a row does is the control of that name:
//
//     SettingsPanel::AddControl({"Quality", [] { return QualityName(); }, [](int step) { NextQuality(step); }});
//
// A press calls change(0); Minus and Plus call change(-1) and change(+1). A row without a control,
// or a control without a row, is logged and left out.
class SettingsPanel : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/Settings";

    struct Control {
        Control(std::string n, std::function<std::string()> v, std::function<void(int)> c)
            : name(std::move(n)), value(std::move(v)), change(std::move(c)) {}
        // A key to rebind: a press waits for the next key and hands its engine key code on.
        static Control Key(std::string n, std::function<std::string()> v, std::function<void(int key)> chosen) {
            Control c(std::move(n), std::move(v), nullptr);
            c.keyChosen = std::move(chosen);
            return c;
        }
        std::string name;
        std::function<std::string()> value;      // the text its row shows; may be empty
        std::function<void(int step)> change;    // -1 / +1 from a stepper, 0 from a press
        std::function<void(int key)> keyChosen;  // set: a press waits for a key instead
    };
    // Adds (or replaces) the control of that name, for every panel opened from now on.
    static void AddControl(Control control);
    static const std::vector<Control>& Controls();

    engine::Ref<engine::GameObject> Rows;
    engine::Ref<engine::Button> BackBtn;

    // Opens the panel (or leaves the open one). False when its template cannot be loaded.
    static bool Open();
    static SettingsPanel* Current();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Close();
    // Shows every row's value again.
    void Refresh();
    // The control waiting for a key, or "".
    const std::string& waitingForKey() const { return m_Waiting; }

private:
    void Wire(engine::GameObject& row, const Control& c);
    void Press(const std::string& name);
    void Step(const std::string& name, int step);
    void StopWaiting();
    static const Control* Find(const std::string& name);

    std::string m_Waiting;
    static inline engine::Ref<SettingsPanel> s_Current;
};
