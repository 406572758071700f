#pragma once
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

class Widget;
class Button;
class Text;
class Image;
class Joystick;
class DragSurface;
class ScrollRect;
class EventSystem;

// What a bot or a test can see of one widget.
template <class T>
struct VisibleWidget {
    T* widget = nullptr;
    Rect rect;
    std::string path;   // "Canvas/Panel/Play"
    std::string label;  // buttons: the text of their first text inside; texts: their text
};

// Everything a bot or a test can see at once, each list in draw order.
struct VisibleScreen {
    std::vector<VisibleWidget<Button>> buttons;  // as VisibleButtons
    std::vector<VisibleWidget<Text>> texts;      // as VisibleTexts
    std::vector<VisibleWidget<Image>> images;
    std::vector<VisibleWidget<Joystick>> joysticks;
    std::vector<VisibleWidget<DragSurface>> dragSurfaces;
};

// What a look works out beyond which widgets show, the buttons' labels and the texts' words: a
// reader that never asks where a text stands, or where a picture is, is spared those layouts.
struct LookParts {
    bool textRects = true;
    bool textPaths = true;
    bool imageRects = true;
};

// Turns the frame's touches (touch 0 is the mouse) into presses, clicks, joystick moves and drags,
// topmost widget first. Runs right after input, so the frame's Update sees what was clicked. The UI
// works on unscaled time: a time scale of 0 does not stop it.
class UISystem : public EngineSystem {
public:
    // Movement before a touch held on a control becomes a drag of the list or surface under it.
    static constexpr float kDragThreshold = 10.0f;

    void OnFrameStart() override;
    void OnFrameEnd() override;
    void OnSceneUnloaded(Scene& scene) override;

    // Every visible widget, back to front: canvases by sorting order (then creation order), each in
    // hierarchy order, later siblings on top.
    static std::vector<Widget*> DrawOrder();
    // The topmost widget a touch at p hits, or null.
    static Widget* Raycast(Vector2 p);
    // The widget (p's hit or above it) that would take a touch at p, or null.
    static Widget* PointerTarget(Vector2 p);

    // Queries for the bot and tests, in draw order.
    static std::vector<VisibleWidget<Button>> VisibleButtons();  // visible and interactable
    static std::vector<VisibleWidget<Text>> VisibleTexts();      // visible, with text
    static std::vector<VisibleWidget<Image>> VisibleImages();
    static std::vector<VisibleWidget<Joystick>> VisibleJoysticks();
    static std::vector<VisibleWidget<DragSurface>> VisibleDragSurfaces();
    // All five of the above from one walk of the screen.
    static VisibleScreen Look();
    // The same into lists kept by the caller (their room is kept from one look to the next); the
    // parts left out are empty.
    static void Look(VisibleScreen& screen, const LookParts& parts = {});
    // A visible interactable button by its name or path ending, or null.
    static Button* FindVisibleButton(const std::string& nameOrPath);
    // The same, only where a click at its centre would press it (no panel covers it), or null.
    static Button* FindReachableButton(const std::string& nameOrPath);

    // The scene's current event dispatcher: the first EventSystem enabled that is still enabled, or
    // null (then the UISystem hands out input itself).
    static EventSystem* CurrentEventSystem();
    static void AddEventSystem(EventSystem* system);
    static void RemoveEventSystem(EventSystem* system);
    // Whether touches and keys reach the widgets: with a current dispatcher, only through an enabled
    // InputModule on its object.
    static bool TakesInput();

    // Number of touches the system is following (for tests).
    size_t ActiveTouches() const { return m_Touches.size(); }

private:
    struct TouchState {
        int fingerId = 0;
        Ref<Widget> press;
        Ref<Widget> drag;
        Vector2 pressPosition{0.0f};
        Vector2 lastPosition{0.0f};
        bool dragging = false;
        bool eligibleForClick = true;
    };
    void Began(int finger, Vector2 p);
    void Moved(TouchState& s, Vector2 p);
    void Ended(TouchState& s, Vector2 p, bool canceled);
    void DropHidden(TouchState& s, Vector2 p);
    void LetGoOfAll();
    std::vector<TouchState> m_Touches;
    // The buttons FindObjectsOfType would give, as of these clocks: which are active changes only
    // with the hierarchy or a parent, and the list is walked every frame.
    uint64_t m_TintHierarchy = 0, m_TintParents = 0;
    std::vector<Button*> m_Tinted;
};

}  // namespace engine
