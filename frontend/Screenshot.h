#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads the current GL framebuffer back and writes it as a PNG.
class Screenshot {
public:
    // RGBA rows from the top down.
    static std::vector<uint8_t> ReadPixels(int width, int height);
    // Flips RGBA rows in place (GL reads bottom-up).
    static void FlipRows(std::vector<uint8_t>& rgba, int width, int height);
    static bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                         std::string& error);
};

}  // namespace engine
