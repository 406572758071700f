/*
 * Shares materials through two maps in the running engine's ResourcesState: one by name, one by
 * exact colour bits that remembers what ForColor settled on. ForColor tries the bits, then the
 * name, and only then makes a material and adds it under that name.
 */
#include "engine/render/MaterialLibrary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
ResourcesState& R() {
    return Engine::Get().ResourcesData();
}

// Clamped before rounding, so the result always fits two hex digits: 0.5 gives 127.5, rounds to
// 128 and prints as 80.
int Byte(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::shared_ptr<Material> MaterialLibrary::Find(const std::string& name) {
    auto it = R().materials.find(name);
    return it == R().materials.end() ? nullptr : it->second;
}

void MaterialLibrary::Add(std::shared_ptr<Material> material) {
    if (!material) return;
    const std::string name = material->name();
    R().materials[name] = std::move(material);
}

std::string MaterialLibrary::ColorName(const Color& c, bool lit) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x%s", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a),
                  lit ? "" : " unlit");
    return buf;
}

std::shared_ptr<Material> MaterialLibrary::ForColor(const Color& c, bool lit) {
    // Looked up by the colour's exact bits first: a level's renderers come here by the thousand.
    const std::array<uint32_t, 5> key{std::bit_cast<uint32_t>(c.r), std::bit_cast<uint32_t>(c.g),
                                      std::bit_cast<uint32_t>(c.b), std::bit_cast<uint32_t>(c.a), lit ? 1u : 0u};
    auto& byColor = R().colorMaterials;
    if (auto it = byColor.find(key); it != byColor.end()) return it->second;
    const std::string name = ColorName(c, lit);
    // Colours that differ in bits but round to the same bytes, such as 0.5 and 0.501, meet here
    // under one name and share the first one's material.
    std::shared_ptr<Material> m = Find(name);
    if (!m) {
        m = Material::Create(name, lit ? Shader::Standard() : Shader::Unlit(), c);
        Add(m);
    }
    byColor.emplace(key, m);
    return m;
}

std::vector<std::shared_ptr<Material>> MaterialLibrary::All() {
    std::vector<std::shared_ptr<Material>> out;
    for (const auto& [name, m] : R().materials) out.push_back(m);
    return out;
}

void MaterialLibrary::Clear() {
    R().materials.clear();
    // Emptied together with the names: a leftover entry would make ForColor return a material that
    // Find no longer knows.
    R().colorMaterials.clear();
    R().materialFileRead = false;
}

}  // namespace engine
