#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

// An authoring tool: lists the shaders of the materials below its object, and moves the materials
// of one shader to another (by default the cheaper mobile one). Run from `blendin tool`.
class ChangeShader : public engine::Component {
public:
    std::string fromShader = "Standard";
    std::string toShader = "Mobile/Diffuse";
    std::vector<std::shared_ptr<engine::Material>> listMat;

    // Logs each distinct material's shader, then the count.
    void GetShadersName();
    // Gives every distinct material of `fromShader` below the object the shader `toShader`.
    void ConvertShader();
};
