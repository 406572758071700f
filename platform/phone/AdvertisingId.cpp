#include "platform/phone/AdvertisingId.h"

#include <mutex>
#include <utility>

namespace platform {

namespace {
std::mutex g_Mutex;
// A stand-in device has one made-up id, the same on every run.
std::optional<std::string> g_Id = std::string("5f1c2a7e-0b3d-4c8e-9a61-b1e0d4c3f2a9");
}  // namespace

std::optional<std::string> AdvertisingId::Get() {
    std::lock_guard lock(g_Mutex);
    return g_Id;
}

void AdvertisingId::Set(std::optional<std::string> id) {
    std::lock_guard lock(g_Mutex);
    g_Id = std::move(id);
}

}  // namespace platform
