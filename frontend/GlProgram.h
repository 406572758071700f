#pragma once
#include <initializer_list>
#include <string>

namespace engine {

// A linked GLSL program; compile and link errors come back as text.
class GlProgram {
public:
    // A fragment stage that writes the vertex colour as it comes (`in vec4 vColor`).
    static const char* const kVertexColourFs;

    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
        return Build({vertexSource}, fragmentSource, error);
    }
    // The vertex stage from parts read one after the other (shared declarations, then a body).
    bool Build(std::initializer_list<const char*> vertexParts, const char* fragmentSource, std::string& error) {
        return Build(vertexParts, {fragmentSource}, error);
    }
    bool Build(std::initializer_list<const char*> vertexParts, std::initializer_list<const char*> fragmentParts,
               std::string& error);
    void Release();
    void Use() const;
    int Uniform(const char* name) const;
    unsigned id() const { return m_Id; }

private:
    unsigned m_Id = 0;
};

}  // namespace engine
