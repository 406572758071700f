/*
 * Draws small icons as vector shapes into an ImGui draw list, from code alone. A name is
 * normalised and looked up in a table to give an icon, and Draw switches on that icon to paint it.
 * Panel-like icons fill the whole target rectangle; the others are laid out in the largest centred
 * square that fits, in coordinates from -1 to 1. Colours are multiplied by the caller's tint, and
 * later shapes cover earlier ones, so the order of the draw calls matters.
 */
#include "frontend/IconPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace engine {

namespace {
using Icon = IconPainter::Icon;
constexpr float kPi = 3.14159265f;

// A key has to be in the form Normalise returns, in lower case with no separators and no "icon" in
// front, or Find can never reach it.
struct Entry {
    const char* key;  // normalised
    Icon icon;
};
// Order matters among the entries of one icon: Name returns the first, so Icon::Tick is reported
// as "tick" and not "check". Put new aliases after the main key.
const Entry kNames[] = {
    {"coin", Icon::Coin},
    {"coins", Icon::Coin},
    {"gold", Icon::Coin},
    {"lock", Icon::Lock},
    {"locked", Icon::Lock},
    {"unlock", Icon::Unlock},
    {"unlocked", Icon::Unlock},
    {"tick", Icon::Tick},
    {"check", Icon::Tick},
    {"checkmark", Icon::Tick},
    {"selected", Icon::Tick},
    {"close", Icon::Close},
    {"cross", Icon::Cross},
    {"x", Icon::Cross},
    {"facehappy", Icon::FaceHappy},
    {"happy", Icon::FaceHappy},
    {"smile", Icon::FaceHappy},
    {"victoryemoji", Icon::FaceHappy},
    {"facesad", Icon::FaceSad},
    {"sad", Icon::FaceSad},
    {"loseemoji", Icon::FaceSad},
    {"caught", Icon::Caught},
    {"uncaught", Icon::Uncaught},
    {"star", Icon::Star},
    {"starempty", Icon::StarEmpty},
    {"play", Icon::Play},
    {"resume", Icon::Play},
    {"pause", Icon::Pause},
    {"retry", Icon::Retry},
    {"restart", Icon::Retry},
    {"home", Icon::Home},
    {"menu", Icon::Home},
    {"next", Icon::Next},
    {"skip", Icon::Next},
    {"arrowleft", Icon::ArrowLeft},
    {"left", Icon::ArrowLeft},
    {"back", Icon::ArrowLeft},
    {"arrowright", Icon::ArrowRight},
    {"right", Icon::ArrowRight},
    {"arrowup", Icon::ArrowUp},
    {"up", Icon::ArrowUp},
    {"arrowdown", Icon::ArrowDown},
    {"down", Icon::ArrowDown},
    {"ad", Icon::Ad},
    {"ads", Icon::Ad},
    {"video", Icon::Ad},
    {"rewarded", Icon::Ad},
    {"gift", Icon::Gift},
    {"reward", Icon::Gift},
    {"clock", Icon::Clock},
    {"timer", Icon::Clock},
    {"scan", Icon::Scan},
    {"search", Icon::Scan},
    {"sound", Icon::Sound},
    {"circle", Icon::Circle},
    {"disc", Icon::Circle},
    {"dot", Icon::Circle},
    {"ring", Icon::Ring},
    {"knob", Icon::Knob},
    {"joystickknob", Icon::Knob},
    {"joystickbase", Icon::JoystickBase},
    {"joystick", Icon::JoystickBase},
    {"roundedrect", Icon::RoundedRect},
    {"panel", Icon::RoundedRect},
    {"button", Icon::RoundedRect},
    {"square", Icon::Square},
    {"panelgreen", Icon::PanelGreen},
    {"panelred", Icon::PanelRed},
    {"white", Icon::Square},
    {"rect", Icon::Square},
};

// Brings differently written names to one key: "Icon_Arrow-Left" becomes "iconarrowleft" and then
// "arrowleft". The cast to unsigned char is needed because tolower is undefined for negative char
// values.
std::string Normalise(std::string_view name) {
    std::string s;
    for (char c : name)
        if (c != '_' && c != '-' && c != ' ')
            s.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // Runs after the separators are gone, so "icon_lock" and "IconLock" end alike. The name "icon"
    // by itself is kept, since removing it would leave an empty key.
    if (s.size() > 4 && s.compare(0, 4, "icon") == 0) s.erase(0, 4);
    return s;
}

// Multiplies a colour by the tint, channel by channel, and packs it for ImGui. A white tint keeps
// the icon's own colours, and the tint's alpha fades every part by the same factor.
ImU32 Col(float r, float g, float b, const Color& t, float a = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r * t.r, g * t.g, b * t.b, a * t.a));
}

// Maps the unit coordinates of the shapes to screen pixels. With centre (50, 50) and s = 20,
// P(0.5, -1) is (60, 30): right of the centre and on the top edge.
struct Box {
    ImVec2 c;
    float s;                                                                       // half size of the square
    ImVec2 P(float x, float y) const { return ImVec2(c.x + x * s, c.y + y * s); }  // x right, y down, -1..1
};

void Arrow(ImDrawList* dl, const Box& b, float angle, ImU32 fill, ImU32 edge) {
    // An arrow pointing right, turned by `angle` (radians, clockwise on screen).
    const ImVec2 pts[7] = {{-0.75f, -0.22f}, {0.05f, -0.22f}, {0.05f, -0.6f}, {0.8f, 0.0f},
                           {0.05f, 0.6f},    {0.05f, 0.22f},  {-0.75f, 0.22f}};
    ImVec2 out[7];
    const float cs = std::cos(angle), sn = std::sin(angle);
    // The turn is done in unit coordinates, before P scales them. As y points down, a quarter turn
    // takes the tip from (0.8, 0) to (0, 0.8), the bottom of the square.
    for (int i = 0; i < 7; ++i) out[i] = b.P(pts[i].x * cs - pts[i].y * sn, pts[i].x * sn + pts[i].y * cs);
    // Two convex parts: the shaft and the head, filled without edge smoothing so no seam shows
    // where they meet (the outline smooths the rim).
    ImVec2 shaft[4] = {out[0], out[1], out[5], out[6]};
    ImVec2 head[3] = {out[2], out[3], out[4]};
    // The draw list is shared with the caller, so its flags are put back before the outline, which
    // needs the smoothing settings that were there.
    const ImDrawListFlags flags = dl->Flags;
    dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
    dl->AddConvexPolyFilled(shaft, 4, fill);
    dl->AddConvexPolyFilled(head, 3, fill);
    dl->Flags = flags;
    dl->AddPolyline(out, 7, edge, ImDrawFlags_Closed, std::max(1.0f, b.s * 0.06f));
}

// Draws a five-pointed star, with `fill` read only when `filled` is true.
void Star(ImDrawList* dl, const Box& b, ImU32 fill, ImU32 edge, bool filled) {
    ImVec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Even points are the outer tips and odd ones the notches between them, 36 degrees apart,
        // with the first tip straight up. The shift of 0.06 centres the shape better: the top tip
        // lies at -0.89 and the lowest two at about 0.83.
        float r = (i % 2 == 0) ? 0.95f : 0.42f;
        float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        pts[i] = b.P(std::cos(a) * r, std::sin(a) * r + 0.06f);
    }
    if (filled) {
        // Concave: five convex points around the middle, filled without edge smoothing (no seams).
        const ImDrawListFlags flags = dl->Flags;
        dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
        for (int i = 0; i < 10; i += 2) {
            // Each piece is a kite of the middle, a notch, a tip and the next notch. Adding 9
            // modulo 10 steps back by one, so the tip at 0 takes notches 9 and 1.
            ImVec2 tri[4] = {b.P(0, 0.06f), pts[(i + 9) % 10], pts[i], pts[(i + 1) % 10]};
            dl->AddConvexPolyFilled(tri, 4, fill);
        }
        dl->Flags = flags;
    }
    // The empty star is outline only, so its line is thicker.
    dl->AddPolyline(pts, 10, edge, ImDrawFlags_Closed, std::max(1.0f, b.s * (filled ? 0.07f : 0.12f)));
}

void Face(ImDrawList* dl, const Box& b, const Color& t, bool happy) {
    const float r = b.s * 0.92f;
    if (happy)
        dl->AddCircleFilled(b.c, r, Col(1.0f, 0.83f, 0.2f, t), 0);
    else
        dl->AddCircleFilled(b.c, r, Col(0.55f, 0.7f, 0.95f, t), 0);
    dl->AddCircle(b.c, r, Col(0.45f, 0.3f, 0.05f, t), 0, std::max(1.0f, b.s * 0.07f));
    const ImU32 ink = Col(0.25f, 0.15f, 0.05f, t);
    dl->AddCircleFilled(b.P(-0.33f, -0.25f), b.s * 0.12f, ink, 16);
    dl->AddCircleFilled(b.P(0.33f, -0.25f), b.s * 0.12f, ink, 16);
    // Drops points left in the list's shared path, which would otherwise be joined to the mouth.
    // Angles grow clockwise on screen, so 0.15 to 0.85 pi runs through the bottom of the circle
    // and gives a smile, while 1.2 to 1.8 pi runs over the top and gives a frown. The frown's
    // centre sits lower to keep the mouth at a similar height.
    dl->PathClear();
    if (happy)
        dl->PathArcTo(b.P(0, 0.05f), b.s * 0.5f, kPi * 0.15f, kPi * 0.85f, 20);
    else
        dl->PathArcTo(b.P(0, 0.65f), b.s * 0.4f, kPi * 1.2f, kPi * 1.8f, 20);
    dl->PathStroke(ink, 0, std::max(1.5f, b.s * 0.11f));
    // A blue drop under the right eye, painted last so that it lies on top of the face.
    if (!happy) dl->AddCircleFilled(b.P(0.42f, 0.05f), b.s * 0.1f, Col(0.3f, 0.6f, 1.0f, t), 12);
}

// Draws both padlocks. The shackle comes first, so that the body painted after it covers the lower
// ends of its legs.
void LockShape(ImDrawList* dl, const Box& b, const Color& t, bool open) {
    const ImU32 metal = Col(0.72f, 0.74f, 0.78f, t), body = Col(0.98f, 0.74f, 0.2f, t),
                dark = Col(0.35f, 0.22f, 0.05f, t);
    dl->PathClear();
    const ImVec2 c = open ? b.P(0.35f, -0.28f) : b.P(0, -0.28f);
    // From pi to 2 pi is the upper half of the circle, since y points down.
    dl->PathArcTo(c, b.s * 0.42f, kPi, 2 * kPi, 20);
    dl->PathStroke(metal, 0, b.s * 0.2f);
    if (!open) {
        dl->AddLine(b.P(-0.42f, -0.3f), b.P(-0.42f, 0.0f), metal, b.s * 0.2f);
        dl->AddLine(b.P(0.42f, -0.3f), b.P(0.42f, 0.0f), metal, b.s * 0.2f);
    } else {
        // The open shackle is moved right by 0.35, so its right leg stands at 0.35 + 0.42 = 0.77,
        // beside the body's edge at 0.7. The left end gets no leg and hangs free above the body.
        dl->AddLine(b.P(0.77f, -0.3f), b.P(0.77f, -0.05f), metal, b.s * 0.2f);
    }
    dl->AddRectFilled(b.P(-0.7f, -0.05f), b.P(0.7f, 0.92f), body, b.s * 0.18f);
    dl->AddRect(b.P(-0.7f, -0.05f), b.P(0.7f, 0.92f), dark, b.s * 0.18f, 0, std::max(1.0f, b.s * 0.06f));
    // The keyhole: a disc with a triangle that starts inside it.
    dl->AddCircleFilled(b.P(0, 0.3f), b.s * 0.14f, dark, 16);
    dl->AddTriangleFilled(b.P(-0.08f, 0.35f), b.P(0.08f, 0.35f), b.P(0, 0.65f), dark);
}
}  // namespace

// Gives Icon::None for an unknown name, which Draw accepts and paints as nothing.
IconPainter::Icon IconPainter::Find(std::string_view name) {
    const std::string key = Normalise(name);
    for (const Entry& e : kNames)
        if (key == e.key) return e.icon;
    return Icon::None;
}

// Returns the normalised key, not the name a caller once passed to Find. Icon::None has no entry
// and gives an empty string. The pointer is to a literal and stays valid.
const char* IconPainter::Name(Icon icon) {
    for (const Entry& e : kNames)
        if (e.icon == icon) return e.key;
    return "";
}

// Has to agree with Draw: these are the icons painted from corner to corner of the rectangle,
// while the rest keep their proportions inside the square. A new panel-like icon needs a place in
// both.
bool IconPainter::Stretches(Icon icon) {
    return icon == Icon::RoundedRect || icon == Icon::Square || icon == Icon::PanelGreen || icon == Icon::PanelRed;
}

void IconPainter::Draw(ImDrawList* dl, Icon icon, const ImVec2& mn, const ImVec2& mx, const Color& t) {
    const float w = mx.x - mn.x, h = mx.y - mn.y;
    if (w <= 0 || h <= 0) return;
    // The shorter side sets the size: a rectangle of 100 by 40 gives s = 20, a square of 40 in its
    // middle.
    Box b{ImVec2((mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f), std::min(w, h) * 0.5f};
    // Never thinner than a pixel, so outlines survive on tiny icons.
    const float line = std::max(1.0f, b.s * 0.09f);
    // Here white is simply the tint, and shade is black at a quarter of the tint's alpha.
    const ImU32 white = Col(1, 1, 1, t), shade = Col(0, 0, 0, t, 0.25f);
    switch (icon) {
        case Icon::None:
            break;
        case Icon::Square:
            dl->AddRectFilled(mn, mx, white);
            break;
        case Icon::RoundedRect: {
            // A quarter of the shorter side, but at most 18 pixels: a button 40 high gets 10, and
            // a panel 200 high gets 18.
            const float r = std::min(std::min(w, h) * 0.25f, 18.0f);
            dl->AddRectFilled(mn, mx, white, r);
            // A darker lip along the bottom gives panels and buttons some depth.
            dl->AddRectFilled(ImVec2(mn.x, mx.y - std::min(h * 0.12f, 6.0f)), mx, shade, r,
                              ImDrawFlags_RoundCornersBottom);
            break;
        }
        case Icon::PanelGreen:
        case Icon::PanelRed: {
            const float r = std::min(std::min(w, h) * 0.25f, 18.0f);
            const ImU32 fill = icon == Icon::PanelGreen ? Col(0.56f, 0.84f, 0.58f, t) : Col(0.93f, 0.54f, 0.5f, t);
            dl->AddRectFilled(mn, mx, fill, r);
            dl->AddRectFilled(ImVec2(mn.x, mx.y - std::min(h * 0.12f, 6.0f)), mx, shade, r, ImDrawFlags_RoundCornersBottom);
            break;
        }
        case Icon::Circle:
            // Zero segments lets ImGui choose the count from the radius.
            dl->AddCircleFilled(b.c, b.s, white, 0);
            break;
        case Icon::Ring:
            // The stroke is centred on the radius, so the outer edge is at 0.9 + 0.08 = 0.98 and
            // stays inside the square.
            dl->AddCircle(b.c, b.s * 0.9f, white, 0, b.s * 0.16f);
            break;
        case Icon::JoystickBase:
            // The low alpha lets the scene show through the base, and the stronger ring marks its
            // limit.
            dl->AddCircleFilled(b.c, b.s, Col(1, 1, 1, t, 0.18f), 0);
            dl->AddCircle(b.c, b.s * 0.97f, Col(1, 1, 1, t, 0.55f), 0, std::max(2.0f, b.s * 0.05f));
            break;
        case Icon::Knob:
            dl->AddCircleFilled(b.c, b.s, Col(0.9f, 0.9f, 0.92f, t, 0.9f), 0);
            dl->AddCircleFilled(b.P(-0.2f, -0.25f), b.s * 0.45f, Col(1, 1, 1, t, 0.6f), 0);
            dl->AddCircle(b.c, b.s, Col(0.3f, 0.3f, 0.35f, t, 0.6f), 0, std::max(1.0f, b.s * 0.06f));
            break;
        case Icon::Coin: {
            // Painted from back to front: the dark disc shows as a rim between 0.78 and 0.95, and
            // the small pale disc at the upper left is a glint.
            dl->AddCircleFilled(b.c, b.s * 0.95f, Col(0.85f, 0.6f, 0.1f, t), 0);
            dl->AddCircleFilled(b.c, b.s * 0.78f, Col(1.0f, 0.8f, 0.22f, t), 0);
            dl->AddCircle(b.c, b.s * 0.62f, Col(0.85f, 0.6f, 0.1f, t), 0, line);
            dl->AddRectFilled(b.P(-0.12f, -0.38f), b.P(0.12f, 0.38f), Col(0.85f, 0.6f, 0.1f, t), b.s * 0.08f);
            dl->AddCircleFilled(b.P(-0.38f, -0.4f), b.s * 0.12f, Col(1, 1, 0.85f, t, 0.9f), 12);
            break;
        }
        case Icon::Lock:
            LockShape(dl, b, t, false);
            break;
        case Icon::Unlock:
            LockShape(dl, b, t, true);
            break;
        case Icon::Tick: {
            const ImVec2 pts[3] = {b.P(-0.7f, 0.0f), b.P(-0.2f, 0.5f), b.P(0.75f, -0.6f)};
            // The same line is drawn twice, the wider dark one first, which leaves a border of
            // (0.36 - 0.24) / 2 = 0.06 on each side.
            dl->AddPolyline(pts, 3, Col(0.1f, 0.35f, 0.1f, t), 0, b.s * 0.36f);
            dl->AddPolyline(pts, 3, Col(0.3f, 0.85f, 0.35f, t), 0, b.s * 0.24f);
            break;
        }
        case Icon::Close:
            dl->AddCircleFilled(b.c, b.s * 0.95f, Col(0.9f, 0.25f, 0.25f, t), 0);
            dl->AddCircle(b.c, b.s * 0.95f, Col(1, 1, 1, t), 0, line);
            dl->AddLine(b.P(-0.4f, -0.4f), b.P(0.4f, 0.4f), white, b.s * 0.2f);
            dl->AddLine(b.P(0.4f, -0.4f), b.P(-0.4f, 0.4f), white, b.s * 0.2f);
            break;
        case Icon::Cross:
            dl->AddLine(b.P(-0.7f, -0.7f), b.P(0.7f, 0.7f), Col(0.9f, 0.2f, 0.2f, t), b.s * 0.3f);
            dl->AddLine(b.P(0.7f, -0.7f), b.P(-0.7f, 0.7f), Col(0.9f, 0.2f, 0.2f, t), b.s * 0.3f);
            break;
        case Icon::FaceHappy:
            Face(dl, b, t, true);
            break;
        case Icon::FaceSad:
            Face(dl, b, t, false);
            break;
        case Icon::Caught: {
            // A catch is the hunter's success: a green disc with a tick, not a cross.
            dl->AddCircleFilled(b.c, b.s * 0.92f, Col(0.22f, 0.72f, 0.3f, t), 0);
            dl->AddCircle(b.c, b.s * 0.92f, Col(0.05f, 0.35f, 0.1f, t), 0, line);
            const ImVec2 tick[3] = {b.P(-0.45f, 0.0f), b.P(-0.12f, 0.35f), b.P(0.48f, -0.38f)};
            dl->AddPolyline(tick, 3, white, 0, b.s * 0.2f);
            break;
        }
        case Icon::Uncaught:
            dl->AddCircleFilled(b.c, b.s * 0.92f, Col(0.5f, 0.5f, 0.55f, t, 0.5f), 0);
            dl->AddCircle(b.c, b.s * 0.92f, Col(0.9f, 0.9f, 0.95f, t), 0, line);
            break;
        case Icon::Star:
            Star(dl, b, Col(1.0f, 0.82f, 0.15f, t), Col(0.75f, 0.5f, 0.05f, t), true);
            break;
        case Icon::StarEmpty:
            // No fill is needed, as Star skips that step here.
            Star(dl, b, 0, Col(0.6f, 0.6f, 0.6f, t), false);
            break;
        case Icon::Play:
            dl->AddTriangleFilled(b.P(-0.5f, -0.7f), b.P(0.75f, 0.0f), b.P(-0.5f, 0.7f), white);
            break;
        case Icon::Pause:
            dl->AddRectFilled(b.P(-0.6f, -0.7f), b.P(-0.15f, 0.7f), white, b.s * 0.1f);
            dl->AddRectFilled(b.P(0.15f, -0.7f), b.P(0.6f, 0.7f), white, b.s * 0.1f);
            break;
        case Icon::Retry: {
            dl->PathClear();
            // Runs clockwise from -63 to 243 degrees, which leaves a gap of 54 degrees at the top.
            dl->PathArcTo(b.c, b.s * 0.62f, -kPi * 0.35f, kPi * 1.35f, 0);
            dl->PathStroke(white, 0, b.s * 0.22f);
            // Has to equal the angle at which the arc begins, because the arrowhead is built
            // around that end of the stroke.
            const float a = -kPi * 0.35f;
            ImVec2 tip = b.P(std::cos(a) * 0.62f, std::sin(a) * 0.62f);
            dl->AddTriangleFilled(ImVec2(tip.x - b.s * 0.35f, tip.y - b.s * 0.1f),
                                  ImVec2(tip.x + b.s * 0.3f, tip.y - b.s * 0.3f),
                                  ImVec2(tip.x + b.s * 0.1f, tip.y + b.s * 0.35f), white);
            break;
        }
        case Icon::Home: {
            dl->AddTriangleFilled(b.P(-0.85f, -0.05f), b.P(0.0f, -0.85f), b.P(0.85f, -0.05f), white);
            // The walls begin at -0.1, a little above the roof's lower edge at -0.05, so no gap
            // shows between them.
            dl->AddRectFilled(b.P(-0.6f, -0.1f), b.P(0.6f, 0.8f), white);
            dl->AddRectFilled(b.P(-0.18f, 0.3f), b.P(0.18f, 0.8f), Col(0, 0, 0, t, 0.35f));
            break;
        }
        case Icon::Next:
            dl->AddTriangleFilled(b.P(-0.8f, -0.6f), b.P(0.1f, 0.0f), b.P(-0.8f, 0.6f), white);
            dl->AddTriangleFilled(b.P(-0.1f, -0.6f), b.P(0.8f, 0.0f), b.P(-0.1f, 0.6f), white);
            break;
        case Icon::ArrowRight:
            Arrow(dl, b, 0.0f, white, shade);
            break;
        case Icon::ArrowDown:
            // The four arrows share one shape; with y pointing down, a positive quarter turn
            // points down and a negative one up.
            Arrow(dl, b, kPi * 0.5f, white, shade);
            break;
        case Icon::ArrowLeft:
            Arrow(dl, b, kPi, white, shade);
            break;
        case Icon::ArrowUp:
            Arrow(dl, b, -kPi * 0.5f, white, shade);
            break;
        case Icon::Ad:
            dl->AddRectFilled(b.P(-0.9f, -0.6f), b.P(0.9f, 0.6f), Col(1, 1, 1, t), b.s * 0.2f);
            dl->AddTriangleFilled(b.P(-0.25f, -0.35f), b.P(0.4f, 0.0f), b.P(-0.25f, 0.35f), Col(0.95f, 0.35f, 0.2f, t));
            break;
        case Icon::Gift:
            // The order is box, lid, ribbon and then the two loops of the bow, so the ribbon runs
            // over both box and lid.
            dl->AddRectFilled(b.P(-0.75f, -0.15f), b.P(0.75f, 0.85f), Col(0.9f, 0.3f, 0.4f, t), b.s * 0.08f);
            dl->AddRectFilled(b.P(-0.85f, -0.45f), b.P(0.85f, -0.1f), Col(0.95f, 0.4f, 0.5f, t), b.s * 0.08f);
            dl->AddRectFilled(b.P(-0.12f, -0.45f), b.P(0.12f, 0.85f), Col(1.0f, 0.85f, 0.25f, t));
            dl->AddCircle(b.P(-0.25f, -0.6f), b.s * 0.2f, Col(1.0f, 0.85f, 0.25f, t), 16, line);
            dl->AddCircle(b.P(0.25f, -0.6f), b.s * 0.2f, Col(1.0f, 0.85f, 0.25f, t), 16, line);
            break;
        case Icon::Clock:
            dl->AddCircleFilled(b.c, b.s * 0.92f, white, 0);
            dl->AddCircle(b.c, b.s * 0.92f, Col(0.2f, 0.2f, 0.25f, t), 0, line);
            dl->AddLine(b.c, b.P(0, -0.6f), Col(0.2f, 0.2f, 0.25f, t), line);
            dl->AddLine(b.c, b.P(0.42f, 0.1f), Col(0.2f, 0.2f, 0.25f, t), line);
            break;
        case Icon::Scan:
            dl->AddCircle(b.P(-0.15f, -0.15f), b.s * 0.55f, white, 0, b.s * 0.16f);
            // The handle starts where the lens ends: on the diagonal the ring's radius reaches
            // -0.15 + 0.55 * 0.707, about 0.24.
            dl->AddLine(b.P(0.25f, 0.25f), b.P(0.8f, 0.8f), white, b.s * 0.24f);
            break;
        case Icon::Sound:
            dl->AddRectFilled(b.P(-0.8f, -0.25f), b.P(-0.4f, 0.25f), white);
            dl->AddTriangleFilled(b.P(-0.5f, 0.0f), b.P(0.05f, -0.7f), b.P(0.05f, 0.7f), white);
            // Two sound waves around one centre at the speaker's mouth, each spanning 54 degrees
            // to either side of straight right. They are stroked one at a time, because in a
            // single path a line would join them.
            dl->PathClear();
            dl->PathArcTo(b.P(0.05f, 0), b.s * 0.45f, -kPi * 0.3f, kPi * 0.3f, 12);
            dl->PathStroke(white, 0, line);
            dl->PathClear();
            dl->PathArcTo(b.P(0.05f, 0), b.s * 0.75f, -kPi * 0.3f, kPi * 0.3f, 16);
            dl->PathStroke(white, 0, line);
            break;
    }
}

}  // namespace engine
