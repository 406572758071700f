/*
 * Turns a scene value into its name; the views point at string literals, so they stay valid for
 * the whole run.
 */
#include "game/shell/AllScenes.h"

std::string_view ToString(AllScenes scene) {
    switch (scene) {
        case AllScenes::Splash: return "Splash";
        case AllScenes::MainMenu: return "MainMenu";
        case AllScenes::Kitchen: return "Kitchen";
        case AllScenes::Lawn: return "Lawn";
        case AllScenes::KitchenTurnOver: return "KitchenTurnOver";
        case AllScenes::LawnTurnOver: return "LawnTurnOver";
    }
    return {};
}
