#pragma once
#include <string>
#include <string_view>

#include "engine/core/Color.h"

struct ImDrawList;
struct ImVec2;

namespace engine {

// Pictures the front end draws itself, by name. Names match without regard to case, underscores,
// dashes, spaces or a leading "Icon": "FaceHappy", "face_happy" and "IconFaceHappy" are one picture.
//
//   Coin, Lock, Unlock, Tick, Close, Cross, FaceHappy, FaceSad, Caught, Uncaught, Star, StarEmpty,
//   Play, Pause, Retry, Home, Next, ArrowLeft, ArrowRight, ArrowUp, ArrowDown, Ad, Gift, Clock,
//   Scan, Sound, Circle, Ring, Knob, JoystickBase, RoundedRect (also Panel, Button), Square,
//   PanelGreen, PanelRed (rounded panels in their own colours: a won and a lost board row).
//
// Each keeps its own colours, multiplied by the image's tint; white pictures (Circle, Ring, Knob,
// RoundedRect, Square, Play, Pause...) take the tint's colour.
class IconPainter {
public:
    enum class Icon {
        None,
        Coin,
        Lock,
        Unlock,
        Tick,
        Close,
        Cross,
        FaceHappy,
        FaceSad,
        Caught,
        Uncaught,
        Star,
        StarEmpty,
        Play,
        Pause,
        Retry,
        Home,
        Next,
        ArrowLeft,
        ArrowRight,
        ArrowUp,
        ArrowDown,
        Ad,
        Gift,
        Clock,
        Scan,
        Sound,
        Circle,
        Ring,
        Knob,
        JoystickBase,
        RoundedRect,
        Square,
        PanelGreen,
        PanelRed,
    };

    static Icon Find(std::string_view name);
    static const char* Name(Icon icon);
    // Pictures that fill the whole rectangle rather than a centred square.
    static bool Stretches(Icon icon);
    // Draws into the window-space rectangle [min, max].
    static void Draw(ImDrawList* dl, Icon icon, const ImVec2& min, const ImVec2& max, const Color& tint);
};

}  // namespace engine
