/*
 * Keeps a smoothed frame time and writes it into a label it builds itself. Awake creates the
 * canvas and label and leaves the canvas inactive; Start then claims Instance, or destroys its own
 * object if another counter holds it. Update smooths whether or not the label is shown, so the
 * figure is current when it appears, while OnGUI writes text only when it is shown. The canvas's
 * active flag is the one record of being shown.
 */
#include "game/shell/FPSDisplay.h"

#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {
// Over the ads and the game's panels, under the toasts.
constexpr int kSortingOrder = 31500;

// A result longer than the 32 characters of the buffer gives "?".
std::string Fixed(float v, int decimals) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}
}  // namespace

FPSDisplay::Layout FPSDisplay::LabelLayout(int screenHeight, int size) {
    // Integer division drops the fraction: a height of 1080 gives 2160 / 100 = 21, and a size of 3
    // then gives a font of 63.
    const int u = 2 * screenHeight / 100;
    return {u, size * u};
}

std::string FPSDisplay::Format(const std::string& f, float ms, float fpsValue) {
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) {
        // A placeholder needs a 0 or 1 straight after its opening brace and a closing brace later
        // on; otherwise the brace is copied as plain text.
        const size_t close = f[i] == '{' ? f.find('}', i) : std::string::npos;
        if (close == std::string::npos || close < i + 2 || (f[i + 1] != '0' && f[i + 1] != '1')) {
            out += f[i];
            continue;
        }
        const std::string pattern = f.substr(i + 2, close - i - 2);  // "" or ":0.0"
        int decimals = -1;
        if (pattern.empty()) decimals = 1;
        else if (pattern[0] == ':') {
            // The characters after the dot set the decimals: ":0.0" has 4 characters with the dot
            // at 2, so 4 - 2 - 1 = 1, and ":0." gives 0.
            const auto dot = pattern.find('.');
            decimals = dot == std::string::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
        }
        // Still -1 when the pattern has no leading colon, as in "{0x}", which is then copied as it
        // stands.
        if (decimals < 0) {
            out += f[i];
            continue;
        }
        out += Fixed(f[i + 1] == '0' ? ms : fpsValue, decimals);
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    return out;
}

FPSDisplay* FPSDisplay::CreateIfNone() {
    if (FPSDisplay* alive = Instance.Get()) return alive;
    return GameObject::Create("FPSDisplay")->AddComponent<FPSDisplay>();
}

void FPSDisplay::Awake() {
    if (SetCustomFrames) Device::SetTargetFrameRate(frameRate);
    // Our screen is the reference frame: the front end scales it to the window.
    const int h = static_cast<int>(Canvas::kReferenceHeight);
    const Layout l = LabelLayout(h, fontSize);
    rect = Rect(0.0f, 0.0f, Canvas::kReferenceWidth, static_cast<float>(l.height));

    GameObject* root = GameObject::Create("FPSCanvas");
    root->transform().SetParent(&transform(), false);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    GameObject* label = GameObject::Create("FPSLabel");
    label->transform().SetParent(&root->transform(), false);
    Text* text = label->AddComponent<Text>();
    // Along the top edge, as tall as the layout says; the glyphs may reach below it.
    text->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    text->pivot = {0.5f, 1.0f};
    text->anchoredPosition = {0.0f, 0.0f};
    text->sizeDelta = {0.0f, rect.height};
    text->alignment = fpsAnchor;
    text->fontSize = static_cast<float>(l.font);
    text->color = color;
    text->raycastTarget = false;
    style = text;
    m_Canvas = root;
    root->SetActive(false);
}

void FPSDisplay::Start() {
    if (FPSDisplay* alive = Instance.Get(); alive && alive != this) {
        Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
    Object::DontDestroyOnLoad(&transform().root().gameObject());
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the latest frame: from 0.016 s, one frame of 0.116 s gives 0.026
    // s. It starts from 0, so the first readings show too few milliseconds.
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    if (Input::GetKeyDown(KeyCode::F3)) SetShown(!shown());
}

void FPSDisplay::OnGUI() {
    if (!shown() || !style) return;
    fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
    style->text = Format(format, deltaTime * 1000.0f, fps);
}

bool FPSDisplay::shown() const {
    return m_Canvas && m_Canvas->activeSelf();
}

void FPSDisplay::SetShown(bool on) {
    if (m_Canvas) m_Canvas->SetActive(on);
}

const std::string& FPSDisplay::labelText() const {
    // Static, so the returned reference stays valid when there is no label.
    static const std::string none;
    return style ? style->text : none;
}
