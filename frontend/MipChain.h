#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// The smaller pictures of a texture's mipmap chain, made on the CPU: a software rasteriser's
// glGenerateMipmap compiles a pipeline of its own the first time (some 70 ms before the first frame).
class MipChain {
public:
    // The next level of a w x h RGBA8 picture: max(1, w/2) x max(1, h/2), each pixel the mean of
    // the 2 x 2 it covers (an odd last row or column is left out, as GL may do).
    static std::vector<uint8_t> Half(const std::vector<uint8_t>& rgba, int w, int h);
};

}  // namespace engine
