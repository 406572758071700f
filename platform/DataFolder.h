#pragma once
#include <filesystem>

namespace platform {

// The folder the phone services keep their files in. The app opens it on the data folder, next to
// the preference store; until then the services write nothing.
class DataFolder {
public:
    static void Open(const std::filesystem::path& folder);
    static void Close();
    // Empty while closed.
    static std::filesystem::path Path();
};

}  // namespace platform
