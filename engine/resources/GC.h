#pragma once

namespace engine {

// The closest a C++ process gets to a full collection: the allocator hands the heap pages it
// holds free back to the system.
class GC {
public:
    static void Collect();
};

}  // namespace engine
