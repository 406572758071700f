#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Material;

// content/materials.json: the named materials renderers can name ("material": "Glass").
//   {"materials": [{"name": "Glass", "shader": "Standard", "color": "#ccddff59", "renderQueue": 3000}]}
// `shader` defaults to "Standard", `color` to white, `renderQueue` to the shader's (the transparent
// queue, 3000, for a see-through colour); queues run from 0 to 5000. An entry named for a colour's own
// material ("#d9ccb3ff", "#ffe633ff unlit") stands in for it: renderers given that colour draw with it,
// and its colour is that one.
class MaterialFile {
public:
    static constexpr const char* kPath = "materials.json";

    // Reads the content folder's file into the MaterialLibrary once; no file is no named materials.
    // A broken file is a ContentError naming it, the material and what is wrong.
    static void EnsureRead();
    static std::vector<std::shared_ptr<Material>> Parse(const std::string& text, const std::string& fileLabel);
    // The materials as the file holds them, in the order given.
    static std::string Write(const std::vector<std::shared_ptr<Material>>& materials);
};

}  // namespace engine
