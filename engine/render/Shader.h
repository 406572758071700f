#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How the front end draws a shader: the GL program it maps to.
enum class ShaderProgram {
    Standard,  // lambert from the light, ambient brighter from above, fog per pixel
    Diffuse,   // lambert and flat ambient worked out per vertex, fog too: the fragment stage only copies
};
constexpr int kShaderProgramCount = 2;

// A shader the renderer knows, found by name. Materials point at one; the front end draws each with
// the program it names.
class Shader {
public:
    const std::string& name() const { return m_Name; }
    ShaderProgram program() const { return m_Program; }
    // Lit by the scene's light; unlit draws the flat colour.
    bool lit() const { return m_Lit; }
    // The queue a material made with this shader starts in.
    int renderQueue() const { return m_Queue; }

    // "Standard", "Mobile/Diffuse", "Unlit/Color"; null for a name the renderer does not know.
    static const Shader* Find(std::string_view name);
    static const Shader& Standard();
    static const Shader& Diffuse();
    static const Shader& Unlit();
    // Every shader, in a fixed order.
    static const std::vector<const Shader*>& All();
    // "Standard, Mobile/Diffuse, Unlit/Color": for error messages.
    static std::string Names();

    Shader(std::string name, ShaderProgram program, bool lit, int queue)
        : m_Name(std::move(name)), m_Program(program), m_Lit(lit), m_Queue(queue) {}

private:
    std::string m_Name;
    ShaderProgram m_Program;
    bool m_Lit;
    int m_Queue;
};

// Render queues: lower queues draw first. Below kTransparent things are solid; from it on they are
// blended over everything solid (and over the blob shadows), without writing depth.
namespace RenderQueue {
constexpr int kBackground = 1000;
constexpr int kGeometry = 2000;
constexpr int kAlphaTest = 2450;
constexpr int kTransparent = 2500;
constexpr int kTransparentDefault = 3000;
constexpr int kOverlay = 4000;
constexpr int kMin = 0;
constexpr int kMax = 5000;
}  // namespace RenderQueue

}  // namespace engine
