/*
 * Writes a built mesh to a file and reads it back when the same geometry and settings come round
 * again. Key turns both into bytes, which serve twice: their hash names the file, and the bytes
 * themselves open it. After them come the tile's size, the tile and a checksum over everything
 * before it. Save and Load must agree on this layout, and values are stored in the machine's own
 * byte order.
 */
#include "engine/nav/NavMeshStore.h"

#include "engine/log/Log.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

constexpr char kMagic[4] = {'B', 'I', 'N', 'M'};
// Part of the key, so a new value changes both the file name and the leading bytes, and files
// written under the old one are no longer taken.
constexpr uint32_t kFormat = 1;
constexpr size_t kMaxFileBytes = size_t(64) << 20;

// Key copies the settings as raw memory; a member that makes the struct larger stops the build
// here until the key has been looked at again.
static_assert(sizeof(NavMeshBuildSettings) == 12 * sizeof(float), "every setting is in the key");

using Bytes = std::vector<unsigned char>;

void Put(Bytes& out, const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    out.insert(out.end(), b, b + n);
}
void PutU32(Bytes& out, uint32_t v) {
    Put(out, &v, sizeof v);
}

// Names the file and also guards its content, so a change to either number orphans the files
// already kept. The product wraps modulo 2^64.
uint64_t Fnv1a(const unsigned char* p, size_t n) {
    uint64_t h = 1469598103934665603ULL;
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

// What the mesh is built from, as the file starts: format, settings, then the geometry itself, so
// that a file is taken only for exactly this scenery (the name's hash alone could collide).
Bytes Key(const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
    Bytes out;
    Put(out, kMagic, sizeof kMagic);
    PutU32(out, kFormat);
    Put(out, &s, sizeof s);
    // These count floats and ints, not vertices and triangles, and mark where one array ends and
    // the next begins. A single box gives 24 and 36, so its key is 64 + 96 + 144 = 304 bytes.
    PutU32(out, static_cast<uint32_t>(g.Vertices().size()));
    PutU32(out, static_cast<uint32_t>(g.Indices().size()));
    Put(out, g.Vertices().data(), g.Vertices().size() * sizeof(float));
    Put(out, g.Indices().data(), g.Indices().size() * sizeof(int));
    return out;
}

}  // namespace

std::filesystem::path NavMeshStore::FileFor(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) const {
    const Bytes key = Key(geometry, settings);
    char name[40];
    // Zero padding keeps the name at 28 characters, which fits the buffer with its terminator.
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin",
                  static_cast<unsigned long long>(Fnv1a(key.data(), key.size())));
    return m_Folder / name;
}

std::unique_ptr<NavMeshData> NavMeshStore::Load(const NavMeshGeometry& geometry,
                                                const NavMeshBuildSettings& settings) const {
    const Bytes key = Key(geometry, settings);
    std::error_code ec;
    const std::filesystem::path file = FileFor(geometry, settings);
    // A missing file is the normal first run, so it returns without a warning; an error while
    // looking counts as missing too.
    if (!std::filesystem::exists(file, ec)) return nullptr;
    // A kept file that is there but cannot be taken is rebuilt over; say why, once, so a bad cache shows.
    auto refuse = [&file](const std::string& why) -> std::unique_ptr<NavMeshData> {
        Log::Warning("NavMesh: " + file.string() + " is not taken (" + why + "); building the mesh afresh");
        return nullptr;
    };
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return refuse(ec.message());
    // Checked before the buffer is allocated. The lower limit also keeps the key comparison and
    // the reads of tile size and checksum inside the buffer: for the single box above, at least
    // 304 + 4 + 8 = 316 bytes.
    if (size > kMaxFileBytes || size < key.size() + sizeof(uint32_t) + sizeof(uint64_t))
        return refuse(std::to_string(size) + " bytes is no kept mesh");
    std::ifstream in(file, std::ios::binary);
    Bytes bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return refuse("could not be read");

    const size_t body = bytes.size() - sizeof(uint64_t);
    uint64_t checksum = 0;
    // Copied out because the checksum can sit at an address not aligned for a 64-bit read.
    std::memcpy(&checksum, bytes.data() + body, sizeof checksum);
    if (checksum != Fnv1a(bytes.data(), body)) return refuse("its checksum does not match");
    if (std::memcmp(bytes.data(), key.data(), key.size()) != 0) return refuse("it was built from other scenery");
    uint32_t tileSize = 0;
    std::memcpy(&tileSize, bytes.data() + key.size(), sizeof tileSize);
    const size_t tileAt = key.size() + sizeof tileSize;
    // The tile must end exactly where the checksum starts, so FromTileBytes is never given a
    // length beyond the bytes read.
    if (tileAt + tileSize != body) return refuse("its tile size does not fit the file");
    std::string error;
    auto data = NavMeshData::FromTileBytes(bytes.data() + tileAt, tileSize, settings, error);
    if (!data) return refuse(error);
    return data;
}

bool NavMeshStore::Save(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, const NavMeshData& data,
                        std::string& error) const {
    Bytes bytes = Key(geometry, settings);
    const Bytes tile = data.TileBytes();
    PutU32(bytes, static_cast<uint32_t>(tile.size()));
    bytes.insert(bytes.end(), tile.begin(), tile.end());
    const uint64_t checksum = Fnv1a(bytes.data(), bytes.size());
    Put(bytes, &checksum, sizeof checksum);

    std::error_code ec;
    // The result is not looked at here: without a folder, opening the temporary file fails and is
    // reported below.
    std::filesystem::create_directories(m_Folder, ec);
    const std::filesystem::path file = FileFor(geometry, settings);
    std::filesystem::path temp = file;
    // The process id keeps two running programs from writing to the same temporary file.
    temp += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a full disk shows in the stream state before
        // the file is renamed.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            error = "could not write " + temp.string();
            return false;
        }
    }
    // The temporary file lies in the same folder, so this stays on one file system and replaces an
    // older file in one step.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        error = "could not write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace engine
