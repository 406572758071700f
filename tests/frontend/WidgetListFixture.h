#pragma once

#include <imgui.h>

#include <cstdint>

// What the widget-list tests share: the font atlas's white texel, two textures and the 3D view of a
// 1280 x 800 window with bars above and below.
namespace widgetlist {

inline const ImVec2 kWhite(0.5f, 0.5f);
inline const ImTextureID kAtlas = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(1));
inline const ImTextureID kPicture = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(2));
inline const ImVec2 kViewMin(0, 40), kViewMax(1280, 760);

}  // namespace widgetlist
