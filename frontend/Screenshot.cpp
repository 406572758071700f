/*
 * Captures what GL has drawn as opaque RGBA pixels, top row first, and saves such pixels as a PNG.
 */
#include "frontend/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

std::vector<uint8_t> Screenshot::ReadPixels(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (rgba.empty()) return rgba;
    // Rows must be packed tight: with an alignment of 8, an odd width would add padding that the
    // buffer has no room for.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    FlipRows(rgba, width, height);
    // The window has no meaningful alpha; a PNG viewer should not show it see-through.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return rgba;
}

void Screenshot::FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    if (rgba.size() < row * static_cast<size_t>(height)) return;
    // Half the height is enough, or rows would be swapped back: with height 5, rows 0 and 4 trade
    // places, then 1 and 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<long>(row * static_cast<size_t>(y)),
                         rgba.begin() + static_cast<long>(row * static_cast<size_t>(y + 1)),
                         rgba.begin() + static_cast<long>(row * static_cast<size_t>(height - 1 - y)));
}

bool Screenshot::WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                          std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    // Cleared so that a failure which sets no errno is not reported with an earlier call's reason.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace engine
