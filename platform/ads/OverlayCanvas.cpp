/*
 * Creates the two ad canvases on demand and remembers them in file-level references, one per
 * layer.
 */
#include "platform/ads/OverlayCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace platform {

namespace {
engine::Ref<engine::Canvas> g_Banners, g_FullScreen;
}

engine::Canvas* OverlayCanvas::Get(Layer layer) {
    engine::Ref<engine::Canvas>& slot = layer == Layer::Banners ? g_Banners : g_FullScreen;
    if (engine::Canvas* c = slot.Get()) return c;
    if (!engine::Engine::Exists()) return nullptr;
    engine::GameObject* go = engine::GameObject::Create(layer == Layer::Banners ? "AdBanners" : "AdOverlay");
    // Keeps the canvas through scene changes, so the remembered reference stays usable.
    engine::Engine::Get().DontDestroyOnLoad(go);
    engine::Canvas* c = go->AddComponent<engine::Canvas>();
    // Full-screen ads at 31000 sort over banners at 30000.
    c->sortingOrder = layer == Layer::Banners ? kBannersOrder : kFullScreenOrder;
    slot = c;
    return c;
}

}  // namespace platform
