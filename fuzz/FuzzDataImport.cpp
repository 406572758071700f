// `blendin data import FILE` with any bytes as the file. An import is all or nothing; what was
// imported shows as text that imports back to the very same store.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/DataCommands.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"

namespace {
std::filesystem::path g_Dir;

// A failing show aborts here, so callers only ever compare text from a show that succeeded.
std::string Show() {
    std::ostringstream out, err;
    std::istringstream in;
    if (RunDataCommand({"show"}, out, err, in, false) != 0) {
        std::fprintf(stderr, "show failed: %s\n", err.str().c_str());
        std::abort();
    }
    return out.str();
}

int Import(const std::string& bytes) {
    const auto file = g_Dir / "import.json";
    // The stream is a temporary that dies at the end of this statement, so the bytes are flushed
    // and the file closed before the import opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    std::ostringstream out, err;
    std::istringstream in;
    return RunDataCommand({"import", file.string()}, out, err, in, false);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/blendin-fuzz-XXXXXX";
    g_Dir = mkdtemp(pattern);
    engine::PlayerPrefs::Open(g_Dir / "prefs.db");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The store outlives a single input, so each run resets it to one known entry, which a refused
    // import must leave as it was.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString("kept", "before");
    const std::string before = Show();
    const int code = Import(std::string(reinterpret_cast<const char*>(data), size));
    const std::string after = Show();
    if (code != 0) {
        if (after != before) {
            std::fprintf(stderr, "a refused import changed the store:\n%s\n%s\n", before.c_str(), after.c_str());
            std::abort();
        }
        return 0;
    }
    // Emptied first so that the second import has to rebuild everything from the shown text;
    // leftovers would hide entries the text had lost.
    engine::PlayerPrefs::DeleteAll();
    if (Import(after) != 0 || Show() != after) {
        std::fprintf(stderr, "show, import, show gave another store:\n%s\n%s\n", after.c_str(), Show().c_str());
        std::abort();
    }
    return 0;
}
