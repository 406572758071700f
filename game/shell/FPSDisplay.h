#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

// The frame-time counter along the top of the screen: smoothed milliseconds a frame and frames a
// second. One lives for the whole run; F3 shows and hides it (hidden at first).
class FPSDisplay : public engine::Component {
public:
    static inline engine::Ref<FPSDisplay> Instance;

    engine::TextAlign fpsAnchor = engine::TextAlign::UpperLeft;
    engine::Color color{1.0f, 0.0f, 0.0f, 1.0f};
    int fontSize = 3;  // times the label's height
    bool SetCustomFrames = false;
    int frameRate = 60;

    // The label's height and font size for a screen `screenHeight` pixels high: 2 % of it, in
    // whole pixels, and `fontSize` times that.
    struct Layout {
        int height = 0;
        int font = 0;
    };
    static Layout LabelLayout(int screenHeight, int fontSize);
    // `format` with {0} the milliseconds and {1} the frames a second; "{0:0.0}" gives one decimal,
    // "{1:0.}" none.
    static std::string Format(const std::string& format, float ms, float fps);

    // A counter with the splash's settings on an object of its own, unless one already lives.
    static FPSDisplay* CreateIfNone();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    bool shown() const;
    void SetShown(bool on);
    float smoothedDeltaTime() const { return deltaTime; }
    const std::string& labelText() const;

private:
    float deltaTime = 0.0f;
    engine::Rect rect;
    engine::Ref<engine::Text> style;
    float fps = 0.0f;
    std::string format = "{0:0.0} ms ({1:0.} fps)";
    engine::Ref<engine::GameObject> m_Canvas;
};
