/*
 * Keeps one table of three shaders, built on first use and never changed, so pointers that
 * materials hold to them stay good while the program runs. Lookups by name scan the table; the
 * fixed getters index it.
 */
#include "engine/render/Shader.h"

namespace engine {

namespace {
const std::vector<const Shader*>& Table() {
    static const Shader standard("Standard", ShaderProgram::Standard, true, RenderQueue::kGeometry);
    static const Shader diffuse("Mobile/Diffuse", ShaderProgram::Diffuse, true, RenderQueue::kGeometry);
    static const Shader unlit("Unlit/Color", ShaderProgram::Standard, false, RenderQueue::kGeometry);
    // The order is relied on: Standard(), Diffuse() and Unlit() return entries 0, 1 and 2.
    static const std::vector<const Shader*> all{&standard, &diffuse, &unlit};
    return all;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader* s : Table())
        if (s->name() == name) return s;
    return nullptr;
}

const Shader& Shader::Standard() {
    return *Table()[0];
}

const Shader& Shader::Diffuse() {
    return *Table()[1];
}

const Shader& Shader::Unlit() {
    return *Table()[2];
}

const std::vector<const Shader*>& Shader::All() {
    return Table();
}

std::string Shader::Names() {
    std::string out;
    for (const Shader* s : Table()) out += (out.empty() ? "" : ", ") + s->name();
    return out;
}

}  // namespace engine
