/*
 * Keeps an off-screen framebuffer with a colour and a depth renderbuffer, and stretches its colour
 * onto the window's framebuffer. Begin rebuilds the buffers only when the size changes and leaves
 * the framebuffer bound; End belongs after a Begin that returned true. A GL context that owns the
 * names must be current when they are freed, in the destructor too.
 */
#include "frontend/ScaledTarget.h"

#include <epoxy/gl.h>

namespace engine {

ScaledTarget::~ScaledTarget() {
    Release();
}

void ScaledTarget::Release() {
    if (m_Fbo) glDeleteFramebuffers(1, &m_Fbo);
    if (m_Color) glDeleteRenderbuffers(1, &m_Color);
    if (m_Depth) glDeleteRenderbuffers(1, &m_Depth);
    m_Fbo = m_Color = m_Depth = 0;
    m_W = m_H = 0;
}

bool ScaledTarget::Begin(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    if (w != m_W || h != m_H) {
        Release();
        glGenRenderbuffers(1, &m_Color);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glGenRenderbuffers(1, &m_Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &m_Fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The size is stored only on success, so a failed one is tried again at the next Begin.
        if (!complete) {
            Release();
            return false;
        }
        m_W = w;
        m_H = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_Fbo);
    return true;
}

void ScaledTarget::End(int x, int y, int w, int h) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // GL_LINEAR is allowed because colour alone is copied; with the depth bit the blit would need
    // GL_NEAREST.
    glBlitFramebuffer(0, 0, m_W, m_H, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
