/*
 * Paints the engine's widgets into an ImGui draw list; nothing reaches GL here. Draw walks the
 * widgets in UISystem's order, maps each rectangle from reference space to the window, sets its
 * clip and hands it on by type. DrawImage settles tint, aspect and partial fill, then mostly
 * leaves the pixels to Paint, which chooses by the kind of picture the PictureBook returns.
 * Widgets without an image get a default look from IconPainter. The line and decoration lists are
 * members refilled on each use.
 */
#include "frontend/WidgetRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"
#include "frontend/FillGeometry.h"
#include "frontend/IconPainter.h"
#include "frontend/PictureBook.h"
#include "frontend/UiFonts.h"

namespace engine {

namespace {
ImU32 ToU32(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}
Color Mul(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Looks on the widget's own game object. An Image is a widget itself and is painted on its own
// turn, so the default look must then stay away.
bool HasImage(const Widget& w) {
    return w.gameObject().GetComponent<Image>() != nullptr;
}

// Reference unit square point (y up) inside [mn, mx] (window, y down).
ImVec2 InRect(const Vector2& u, const ImVec2& mn, const ImVec2& mx) {
    // With mn (100, 50) and mx (200, 150), the point (0.25, 1) lands on (125, 50), on the upper
    // edge.
    return ImVec2(mn.x + u.x * (mx.x - mn.x), mx.y - u.y * (mx.y - mn.y));
}

// Replaces what was drawn since (vtx0, idx0) with the same triangles cut to the fan.
void ClipDrawnToFan(ImDrawList* dl, int vtx0, int idx0, int cmd0, const FillGeometry::Fan& fan, const ImVec2& mn,
                    const ImVec2& mx) {
    if (dl->CmdBuffer.Size != cmd0 || dl->IdxBuffer.Size == idx0) return;  // a new command: leave it be
    // Indices count from the command's VtxOffset, which has to be added to find a vertex in the
    // buffer.
    const unsigned vtxOffset = dl->CmdBuffer.back().VtxOffset;
    struct V {
        Vector2 pos, uv;
        ImVec4 col;
    };
    // Each corner is copied out, shared ones repeatedly, because the buffers are cut back and
    // written over below. Colours become floats so that they can be mixed.
    ImVector<V> tris;
    tris.reserve(dl->IdxBuffer.Size - idx0);
    for (int i = idx0; i < dl->IdxBuffer.Size; ++i) {
        const ImDrawVert& v = dl->VtxBuffer[static_cast<int>(vtxOffset + dl->IdxBuffer[i])];
        tris.push_back({Vector2(v.pos.x, v.pos.y), Vector2(v.uv.x, v.uv.y), ImGui::ColorConvertU32ToFloat4(v.col)});
    }
    // Rewinds the list to the marks. Buffer sizes, the command's index count, the running vertex
    // index and both write pointers must step back together, or the next shape would refer to the
    // wrong vertices.
    const int removed = dl->IdxBuffer.Size - idx0;
    const int removedVtx = dl->VtxBuffer.Size - vtx0;
    dl->IdxBuffer.resize(idx0);
    dl->VtxBuffer.resize(vtx0);
    dl->CmdBuffer.back().ElemCount -= static_cast<unsigned>(removed);
    dl->_VtxCurrentIdx -= static_cast<unsigned>(removedVtx);
    dl->_VtxWritePtr = dl->VtxBuffer.Data + dl->VtxBuffer.Size;
    dl->_IdxWritePtr = dl->IdxBuffer.Data + dl->IdxBuffer.Size;

    Vector2 wedge[3];
    const ImVec2 c = InRect(fan.points[0], mn, mx);
    wedge[0] = Vector2(c.x, c.y);
    // One wedge per pair of neighbouring points around the shared first one, so five points give
    // three wedges. Cutting wedge by wedge keeps the clipper convex even when the whole fan sweeps
    // more than half a turn and is not.
    for (int w = 1; w + 1 < fan.count; ++w) {
        const ImVec2 p = InRect(fan.points[w], mn, mx), q = InRect(fan.points[w + 1], mn, mx);
        wedge[1] = Vector2(p.x, p.y);
        wedge[2] = Vector2(q.x, q.y);
        const Vector2 wmin = glm::min(wedge[0], glm::min(wedge[1], wedge[2]));
        const Vector2 wmax = glm::max(wedge[0], glm::max(wedge[1], wedge[2]));
        for (int t = 0; t + 2 < tris.Size; t += 3) {
            const Vector2 tri[3] = {tris[t].pos, tris[t + 1].pos, tris[t + 2].pos};
            const Vector2 tmin = glm::min(tri[0], glm::min(tri[1], tri[2])),
                          tmax = glm::max(tri[0], glm::max(tri[1], tri[2]));
            // Bounding boxes that do not touch cannot overlap, which spares the full clip.
            if (tmax.x < wmin.x || tmin.x > wmax.x || tmax.y < wmin.y || tmin.y > wmax.y) continue;
            Vector2 out[16];
            // Two triangles overlap in at most six corners, so 16 is ample. Fewer than three means
            // no area in common.
            const int n = FillGeometry::ClipConvex(tri, 3, wedge, 3, out, 16);
            if (n < 3) continue;
            // Attributes follow the barycentric weights of each new point in the old triangle.
            const Vector2 e0 = tri[1] - tri[0], e1 = tri[2] - tri[0];
            // Twice the signed area. A triangle with almost none is dropped, since the weights
            // divide by this.
            const float den = e0.x * e1.y - e1.x * e0.y;
            if (std::fabs(den) < 1e-9f) continue;
            dl->PrimReserve((n - 2) * 3, n);
            // Read after PrimReserve, which may move to a new vertex offset and start the count
            // again from zero.
            const ImDrawIdx base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
            for (int k = 1; k + 1 < n; ++k) {
                dl->PrimWriteIdx(base);
                dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + k));
                dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + k + 1));
            }
            for (int k = 0; k < n; ++k) {
                const Vector2 d = out[k] - tri[0];
                // The weights add up to 1. Halfway between the first two corners, b0 and b1 are
                // 0.5 and b2 is 0, so texture coordinates and colour are the mean of those two.
                const float b1 = (d.x * e1.y - e1.x * d.y) / den, b2 = (e0.x * d.y - d.x * e0.y) / den,
                            b0 = 1 - b1 - b2;
                const V &A = tris[t], &B = tris[t + 1], &C = tris[t + 2];
                const Vector2 uv = A.uv * b0 + B.uv * b1 + C.uv * b2;
                const ImVec4 col(A.col.x * b0 + B.col.x * b1 + C.col.x * b2, A.col.y * b0 + B.col.y * b1 + C.col.y * b2,
                                 A.col.z * b0 + B.col.z * b1 + C.col.z * b2,
                                 A.col.w * b0 + B.col.w * b1 + C.col.w * b2);
                dl->PrimWriteVtx(ImVec2(out[k].x, out[k].y), ImVec2(uv.x, uv.y), ImGui::ColorConvertFloat4ToU32(col));
            }
        }
    }
}

// A fan of a flat colour or a texture (texture rows bottom-up, so v follows the y-up unit square).
void DrawFan(ImDrawList* dl, const FillGeometry::Fan& fan, const ImVec2& mn, const ImVec2& mx, ImU32 col,
             bool textured) {
    if (fan.count < 3) return;
    // A fan of n points is n - 2 triangles: six points need 12 indices but only 6 vertices.
    dl->PrimReserve((fan.count - 2) * 3, fan.count);
    const ImDrawIdx base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    for (int k = 1; k + 1 < fan.count; ++k) {
        dl->PrimWriteIdx(base);
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + k));
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + k + 1));
    }
    // Flat colour samples the atlas's white texel, so the texture leaves it unchanged. UiRuns
    // recognises untextured triangles by this very coordinate.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    for (int k = 0; k < fan.count; ++k) {
        const Vector2& u = fan.points[k];
        dl->PrimWriteVtx(InRect(u, mn, mx), textured ? ImVec2(u.x, u.y) : white, col);
    }
}
}  // namespace

// Reference space has y up and the window y down, so yMax gives the upper edge. mn comes out as
// the upper left corner and mx as the lower right.
void WidgetRenderer::ToWindow(const Letterbox& box, const Rect& r, ImVec2& mn, ImVec2& mx) {
    Vector2 a = box.ReferenceToWindow(Vector2(r.xMin(), r.yMax()));
    Vector2 b = box.ReferenceToWindow(Vector2(r.xMax(), r.yMin()));
    mn = ImVec2(a.x, a.y);
    mx = ImVec2(b.x, b.y);
}

void WidgetRenderer::Paint(ImDrawList* dl, const std::string& sprite, const ImVec2& mn, const ImVec2& mx,
                           const Color& tint) {
    const PictureBook::Picture& p = m_Pictures.Get(sprite);
    switch (p.kind) {
        case PictureBook::Picture::Kind::Solid:
            dl->AddRectFilled(mn, mx, ToU32(tint));
            break;
        case PictureBook::Picture::Kind::Icon:
            IconPainter::Draw(dl, p.icon, mn, mx, tint);
            break;
        case PictureBook::Picture::Kind::Texture: {
            // Only the part that shows anything is drawn, cut by the clip rather than by smaller
            // corners, so every drawn pixel samples where it did.
            PictureExtent::Area a;
            // Asks with the shorter side, so 60 for a 100 x 60 rectangle. When nothing would show,
            // nothing is drawn.
            if (!p.extent.Visible(std::min(mx.x - mn.x, mx.y - mn.y), a)) break;
            const float w = mx.x - mn.x, h = mx.y - mn.y;
            // v runs upwards, so the upper cut comes from v1. For a rectangle from (10, 20) to
            // (110, 120) with u0 0.25 and v1 0.75, the corner is (34, 44). Rounding outwards plus
            // one pixel keeps the soft edge of the visible part.
            const ImVec2 cmn(std::floor(mn.x + a.u0 * w) - 1.0f, std::floor(mx.y - a.v1 * h) - 1.0f);
            const ImVec2 cmx(std::ceil(mn.x + a.u1 * w) + 1.0f, std::ceil(mx.y - a.v0 * h) + 1.0f);
            // Passing true intersects with the clip already set, so a partial fill or a widget's
            // own clip still holds.
            dl->PushClipRect(cmn, cmx, true);
            // The picture's rows are stored bottom-up, hence v 1 at the top and 0 at the bottom.
            dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(p.texture)), mn, mx, ImVec2(0, 1),
                         ImVec2(1, 0), ToU32(tint));
            dl->PopClipRect();
            break;
        }
        case PictureBook::Picture::Kind::Missing: {
            // Still shows where the picture belongs and in which colour.
            Color faint = tint;
            faint.a *= 0.5f;
            dl->AddRectFilled(mn, mx, ToU32(faint), 6.0f);
            dl->AddRect(mn, mx, ToU32(tint), 6.0f, 0, 2.0f);
            break;
        }
    }
}

// Fully transparent images and empty fills return early. Unfilled types and full amounts take the
// short way through Paint.
void WidgetRenderer::DrawImage(ImDrawList* dl, const Image& img, const ImVec2& mn0, const ImVec2& mx0) {
    const Color tint = img.DrawColor();
    if (tint.a <= 0.0f) return;
    ImVec2 mn = mn0, mx = mx0;
    const PictureBook::Picture& pic = m_Pictures.Get(img.sprite);
    if (img.preserveAspect && pic.kind != PictureBook::Picture::Kind::Solid) {
        // Every picture the book makes is square.
        const float w = mx.x - mn.x, h = mx.y - mn.y, s = std::min(w, h);
        // Centres the largest square that fits: 200 x 100 becomes 100 x 100, moved 50 to the
        // right. Solid pictures skip this because plain colour has no shape to distort.
        mn = ImVec2(mn.x + (w - s) * 0.5f, mn.y + (h - s) * 0.5f);
        mx = ImVec2(mn.x + s, mn.y + s);
    }
    const float amount = img.fillAmount();
    if (img.type != ImageType::Filled || amount >= 1.0f) {
        Paint(dl, img.sprite, mn, mx, tint);
        return;
    }
    if (amount <= 0.0f) return;
    if (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical) {
        FillGeometry::Span s = img.fillMethod == FillMethod::Horizontal
                                   ? FillGeometry::Horizontal(amount, img.fillOrigin)
                                   : FillGeometry::Vertical(amount, img.fillOrigin);
        // The span is in the unit square with y up, so its upper left corner pairs min.x with
        // max.y.
        const ImVec2 a = InRect(Vector2(s.min.x, s.max.y), mn, mx), b = InRect(Vector2(s.max.x, s.min.y), mn, mx);
        // The picture is painted at full size behind a clip, so a changing amount uncovers it
        // without stretching or shifting it.
        dl->PushClipRect(a, b, true);
        Paint(dl, img.sprite, mn, mx, tint);
        dl->PopClipRect();
        return;
    }
    const FillGeometry::Fan fan = FillGeometry::Radial360(amount, img.fillOrigin, img.fillClockwise);
    // Plain colour and textures can be drawn as the fan itself. The other kinds are made of shapes
    // of their own, so they are drawn whole and cut afterwards.
    switch (pic.kind) {
        case PictureBook::Picture::Kind::Solid:
            DrawFan(dl, fan, mn, mx, ToU32(tint), false);
            break;
        case PictureBook::Picture::Kind::Texture:
            dl->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(pic.texture)));
            DrawFan(dl, fan, mn, mx, ToU32(tint), true);
            // Restores the texture used before, on which the text and flat shapes that follow
            // depend.
            dl->PopTextureID();
            break;
        default: {
            // The marks must be taken directly before Paint, as everything added after them gets
            // replaced.
            const int vtx0 = dl->VtxBuffer.Size, idx0 = dl->IdxBuffer.Size, cmd0 = dl->CmdBuffer.Size;
            Paint(dl, img.sprite, mn, mx, tint);
            ClipDrawnToFan(dl, vtx0, idx0, cmd0, fan, mn, mx);
        }
    }
}

void WidgetRenderer::DrawText(ImDrawList* dl, const Text& t, const ImVec2& mn, const ImVec2& mx, float scale) {
    const Color color = Mul(t.color, t.StateTint());
    if (t.text.empty() || color.a <= 0.0f) return;
    // Window pixels: size 20 at widget scale 1 and letterbox scale 1.5 gives 30. Text under two
    // pixels is skipped.
    const float px = t.fontSize * t.ScreenScale().y * scale;
    if (px < 2.0f) return;
    // Picks a prepared size, not an exact one: 31 pixels accepts anything from 29.45 up and gets
    // the 30 pixel font, slightly enlarged. The pointer is null until the fonts are built.
    ImFont* font = m_Fonts.For(px, t.bold);
    if (!font) return;
    const float wrap = std::max(mx.x - mn.x, 1.0f);
    const float fontScale = px / font->FontSize;

    // Break into lines at newlines and where a line outgrows the rectangle.
    m_Lines.clear();
    // m_Lines keeps pointers into this string, so they hold only while the text is unchanged.
    const char* s = t.text.c_str();
    const char* end = s + t.text.size();
    while (s < end) {
        const char* nl = static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(end - s)));
        const char* lineEnd = nl ? nl : end;
        const char* p = s;
        while (p < lineEnd) {
            const char* brk = font->CalcWordWrapPositionA(fontScale, p, lineEnd, wrap);
            // A rectangle narrower than one glyph may yield no progress. Stepping one byte on
            // keeps the loop from running forever.
            if (brk <= p) brk = p + 1;
            m_Lines.emplace_back(p, brk);
            // Spaces after a break are dropped, or the next line would start indented.
            p = brk;
            while (p < lineEnd && *p == ' ') ++p;
        }
        if (p == s) m_Lines.emplace_back(s, s);  // an empty line keeps its height
        // A newline at the very end adds no line: "a" and a newline make one line, while two
        // newlines between "a" and "b" make three.
        s = nl ? nl + 1 : end;
    }
    const float lineH = px * 1.12f;
    const float total = lineH * static_cast<float>(m_Lines.size());
    // The alignment values run row by row, three columns each: 5 gives column 2 and row 1, right
    // and middle.
    const int col = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
    // In a rectangle from 100 to 200 a block 60 high starts at 100, 120 or 140. A block taller
    // than the rectangle spills over its edges.
    float y = row == 0 ? mn.y : row == 1 ? (mn.y + mx.y - total) * 0.5f : mx.y - total;

    const float fx = scale * t.ScreenScale().x, fy = scale * t.ScreenScale().y;
    const ImU32 main = ToU32(color);
    Color sc = t.shadowColor, oc = t.outlineColor;
    // Shadow and outline fade with the text: 0.5 on a half transparent text becomes 0.25.
    sc.a *= color.a;
    oc.a *= color.a;
    const ImU32 shadow = ToU32(sc), outline = ToU32(oc);
    // The offset is given with y up, so its sign flips for the window.
    const ImVec2 so(t.shadowOffset.x * fx, -t.shadowOffset.y * fy);
    // The sign does not matter because the copies go to all four diagonals.
    const float ox = std::fabs(t.outlineDistance.x) * fx, oy = std::fabs(t.outlineDistance.y) * fy;
    for (auto& [b, e] : m_Lines) {
        const float w = font->CalcTextSizeA(px, FLT_MAX, 0.0f, b, e).x;
        const float x = col == 0 ? mn.x : col == 1 ? (mn.x + mx.x - w) * 0.5f : mx.x - w;
        // Whole pixels keep the glyphs sharp.
        const ImVec2 at(std::floor(x + 0.5f), std::floor(y + 0.5f));
        // Shadow, outline and text go in this order, each painting over the one before.
        if (t.shadow) dl->AddText(font, px, ImVec2(at.x + so.x, at.y + so.y), shadow, b, e);
        if (t.outline) {
            // Four copies on the diagonals, as the original engine's outline effect draws.
            const ImVec2 d[4] = {{ox, oy}, {-ox, oy}, {ox, -oy}, {-ox, -oy}};
            for (const ImVec2& o : d) dl->AddText(font, px, ImVec2(at.x + o.x, at.y + o.y), outline, b, e);
        }
        dl->AddText(font, px, at, main, b, e);
        y += lineH;
    }
}

void WidgetRenderer::Draw(ImDrawList* dl, const Letterbox& box) {
    m_Drawn = 0;
    const std::vector<Widget*> order = UISystem::DrawOrder();
    // Knobs and handles without a picture of their own get the default look.
    m_Decorated.clear();
    // A pass of its own, because a knob or handle may come before its owner in the drawing order
    // and would not be recognised in time.
    for (Widget* w : order) {
        if (auto* j = dynamic_cast<Joystick*>(w); j && j->knob && !HasImage(*j->knob))
            m_Decorated.push_back(j->knob.Get());
        if (auto* s = dynamic_cast<Scrollbar*>(w); s && s->handleRect && !HasImage(*s->handleRect))
            m_Decorated.push_back(s->handleRect.Get());
    }
    for (Widget* w : order) {
        ImVec2 mn, mx;
        ToWindow(box, w->ScreenRect(), mn, mx);
        // Empty or inverted rectangles are skipped before a clip is pushed, so each push still
        // meets its pop at the end of the loop body.
        if (mx.x <= mn.x || mx.y <= mn.y) continue;
        Rect clip;
        const bool clipped = w->ClipRect(clip);
        if (clipped) {
            ImVec2 cmn, cmx;
            ToWindow(box, clip, cmn, cmx);
            dl->PushClipRect(cmn, cmx, true);
        }
        // Counted ahead and taken back in the last branch for widgets with no look. An image too
        // transparent to paint still counts.
        ++m_Drawn;
        if (auto* img = dynamic_cast<Image*>(w)) {
            DrawImage(dl, *img, mn, mx);
        } else if (auto* t = dynamic_cast<Text*>(w)) {
            DrawText(dl, *t, mn, mx, box.scale);
        } else if (auto* b = dynamic_cast<Button*>(w)) {
            // A button gets the default card only when it has neither a target graphic nor an
            // image of its own; the card follows the button's current tint.
            if (!b->TargetGraphic() && !HasImage(*b))
                IconPainter::Draw(dl, IconPainter::Icon::RoundedRect, mn, mx,
                                  Mul(Color(0.96f, 0.96f, 0.96f, 1), b->CurrentTint()));
        } else if (auto* j = dynamic_cast<Joystick*>(w)) {
            if (!HasImage(*j)) IconPainter::Draw(dl, IconPainter::Icon::JoystickBase, mn, mx, Color::White());
        } else if (auto* s = dynamic_cast<Scrollbar*>(w)) {
            if (!HasImage(*s))
                IconPainter::Draw(dl, IconPainter::Icon::RoundedRect, mn, mx, Color(0.1f, 0.1f, 0.12f, 0.45f));
        } else if (std::find(m_Decorated.begin(), m_Decorated.end(), w) != m_Decorated.end()) {
            // The list mixes both sorts, and a Joystick among the parents tells a knob from a
            // scrollbar handle.
            const bool knob = w->gameObject().GetComponentInParent<Joystick>() != nullptr;
            IconPainter::Draw(dl, knob ? IconPainter::Icon::Knob : IconPainter::Icon::RoundedRect, mn, mx,
                              knob ? Color::White() : Color(0.95f, 0.95f, 0.97f, 0.9f));
        } else {
            --m_Drawn;
        }
        if (clipped) dl->PopClipRect();
    }
}

}  // namespace engine
