/*
 * Keeps one path for the whole process behind a mutex, both made on first use; Path returns a
 * copy, which a later Open or Close does not change.
 */
#include "platform/DataFolder.h"

#include <mutex>

namespace platform {

namespace {
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
std::filesystem::path& Folder() {
    static std::filesystem::path p;
    return p;
}
}  // namespace

void DataFolder::Open(const std::filesystem::path& folder) {
    std::lock_guard lock(Lock());
    Folder() = folder;
}

void DataFolder::Close() {
    std::lock_guard lock(Lock());
    Folder().clear();
}

std::filesystem::path DataFolder::Path() {
    std::lock_guard lock(Lock());
    return Folder();
}

}  // namespace platform
