#include "engine/ui/SpriteSizes.h"

#include <map>
#include <mutex>

namespace engine {

namespace {
std::mutex g_Mutex;
// Thumbnails may be measured by the front end while content registers its own sizes.
std::map<std::string, Vector2, std::less<>>& Table() {
    static std::map<std::string, Vector2, std::less<>> table;
    return table;
}
}  // namespace

void SpriteSizes::Set(std::string_view name, float width, float height) {
    std::lock_guard lock(g_Mutex);
    Table()[std::string(name)] = Vector2(width, height);
}

bool SpriteSizes::Get(std::string_view name, Vector2& out) {
    std::lock_guard lock(g_Mutex);
    auto it = Table().find(name);
    if (it == Table().end()) return false;
    out = it->second;
    return true;
}

void SpriteSizes::Clear() {
    std::lock_guard lock(g_Mutex);
    Table().clear();
}

}  // namespace engine
