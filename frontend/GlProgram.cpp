/*
 * Compiles a vertex and a fragment stage, links them and owns the resulting GL program. Building,
 * using and releasing need a current GL context. Build ends with either a linked program or none,
 * and on failure the driver's log is in the error text.
 */
#include "frontend/GlProgram.h"

#include <epoxy/gl.h>

namespace engine {

const char* const GlProgram::kVertexColourFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

namespace {
GLuint Compile(GLenum type, std::initializer_list<const char*> parts, std::string& error) {
    GLuint s = glCreateShader(type);
    // Null lengths mean that each part ends at its terminator; GL reads the parts as one source,
    // so a #version line belongs at the start of the first.
    glShaderSource(s, static_cast<GLsizei>(parts.size()), parts.begin(), nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    Release();
}

bool GlProgram::Build(std::initializer_list<const char*> vertexParts, std::initializer_list<const char*> fragmentParts,
                      std::string& error) {
    // The old program goes first, so a failed rebuild leaves id 0, and uniform locations fetched
    // earlier no longer apply.
    Release();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexParts, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentParts, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    m_Id = glCreateProgram();
    glAttachShader(m_Id, vs);
    glAttachShader(m_Id, fs);
    glLinkProgram(m_Id);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_Id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(m_Id, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        Release();
        return false;
    }
    return true;
}

void GlProgram::Release() {
    if (m_Id) glDeleteProgram(m_Id);
    m_Id = 0;
}

void GlProgram::Use() const {
    glUseProgram(m_Id);
}

int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(m_Id, name);
}

}  // namespace engine
