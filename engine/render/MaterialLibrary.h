#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Material;

// The running engine's materials by name. Content fills it from materials.json (ContentLoader's
// MaterialFile); a renderer given only a colour shares the one material made for that colour and
// lighting, so converting it converts all of them.
class MaterialLibrary {
public:
    static std::shared_ptr<Material> Find(const std::string& name);
    // Adds (or replaces) a material under its name.
    static void Add(std::shared_ptr<Material> material);
    // The material of renderers drawn in `color`, lit or not: the library's entry of that name when
    // there is one (a materials file may pin it to another shader or queue), else a new one.
    static std::shared_ptr<Material> ForColor(const Color& color, bool lit);
    // "#d9ccb3ff" (lit) or "#ffe633ff unlit": the name of a colour's own material.
    static std::string ColorName(const Color& color, bool lit);
    // Every material, by name.
    static std::vector<std::shared_ptr<Material>> All();
    static void Clear();
};

}  // namespace engine
