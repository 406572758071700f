/*
 * Fetches settings from a local JSON file and keeps the last good set for GetJson. FetchConfigs
 * waits on the ServiceRunner clock, then a worker thread decides the status, loads the file
 * through Load and ReadValues, and tells the listeners. All state sits in one State behind one
 * mutex, which is held for short copies and assignments but not while the file is read, the text
 * is parsed or a listener runs. The stored values are replaced only after every check has passed,
 * so a failed fetch leaves the old ones in force.
 */
#include "platform/remoteconfig/RemoteConfigService.h"

#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "platform/services/ServiceRunner.h"

namespace platform {

namespace {

struct State {
    std::mutex lock;
    std::optional<std::filesystem::path> file;
    bool pending = false;
    std::map<int, std::function<void(const ConfigResponse&)>> listeners;
    // Ids start at 1 and keep rising, even across ResetForTests, so an old id cannot remove a
    // newer listener.
    int next = 1;
    // Holds an object at all times: it starts as an empty one and ReadValues refuses any other
    // kind, so GetJson can look up keys without checking the type.
    nlohmann::json values = nlohmann::json::object();
};

State& S() {
    static State s;
    return s;
}

void Complain(const std::string& line) {
    // The service's own log: on the desktop that is stderr (a phone's would be its system log).
    std::cerr << "blendin: " << line << "\n";
    engine::Log::Warning(line);
}

// Reads the file and takes its values.
ConfigRequestStatus Load(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        Complain("remote config " + file.string() + ": cannot be read (" + ec.message() + "); keeping the settings");
        return ConfigRequestStatus::Failed;
    }
    // Checked before the buffer is made, so an oversized file costs no memory.
    if (size > RemoteConfigService::kMaxFileBytes) {
        Complain("remote config " + file.string() + ": " + std::to_string(size) + " bytes, more than the " +
                 std::to_string(RemoteConfigService::kMaxFileBytes) + " a config may have; keeping the settings");
        return ConfigRequestStatus::Failed;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // The read must deliver the full size measured above; a file that has shrunk since then ends
    // early and fails here. An empty file passes this point and is refused in ReadValues as
    // invalid JSON.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        Complain("remote config " + file.string() + ": cannot be read; keeping the settings");
        return ConfigRequestStatus::Failed;
    }
    return RemoteConfigService::ReadValues(text, file.string());
}

}  // namespace

void RemoteConfigService::SetSourceFile(std::optional<std::filesystem::path> file) {
    std::lock_guard<std::mutex> g(S().lock);
    S().file = std::move(file);
}

void RemoteConfigService::SetAnswerPending(bool pending) {
    std::lock_guard<std::mutex> g(S().lock);
    S().pending = pending;
}

int RemoteConfigService::AddFetchCompleted(std::function<void(const ConfigResponse&)> listener) {
    std::lock_guard<std::mutex> g(S().lock);
    const int id = S().next++;
    S().listeners[id] = std::move(listener);
    return id;
}

void RemoteConfigService::RemoveFetchCompleted(int id) {
    std::lock_guard<std::mutex> g(S().lock);
    S().listeners.erase(id);
}

int RemoteConfigService::FetchCompletedListeners() {
    std::lock_guard<std::mutex> g(S().lock);
    return static_cast<int>(S().listeners.size());
}

void RemoteConfigService::FetchConfigs(const UserAttributes&, const AppAttributes&) {
    // The attributes are not used. File, pending flag and listeners are looked up when the delay
    // ends, so a change made during the 0.6 seconds still affects this fetch.
    ServiceRunner::After(kFetchLatency, [] {
        CallOnWorkerThread([] {
            ConfigResponse response;
            std::optional<std::filesystem::path> file;
            bool pending = false;
            {
                std::lock_guard<std::mutex> g(S().lock);
                file = S().file;
                pending = S().pending;
            }
            if (file) response.source = file->string();
            // Pending comes before the other tests, so it is reported even with no file set or no
            // network, and the file is not read.
            if (pending) {
                response.status = ConfigRequestStatus::Pending;
            } else if (!file || engine::Device::internetReachability() == engine::NetworkReachability::NotReachable) {
                response.status = ConfigRequestStatus::Failed;  // nowhere to fetch from
            } else {
                response.status = Load(*file);
            }
            // Listeners are called from a copy with the lock released, because they may call
            // GetJson or RemoveFetchCompleted, which take the same mutex. They run in the order
            // they were added, since the map is sorted by rising id. One removed by an earlier
            // listener during this round is still called.
            std::vector<std::function<void(const ConfigResponse&)>> listeners;
            {
                std::lock_guard<std::mutex> g(S().lock);
                for (auto& [id, l] : S().listeners) listeners.push_back(l);
            }
            for (auto& l : listeners)
                if (l) l(response);
        });
    });
}

ConfigRequestStatus RemoteConfigService::ReadValues(const std::string& text, const std::string& source) {
    // Load has tested the file's size already; this covers text passed in directly.
    if (text.size() > kMaxFileBytes) {
        Complain("remote config " + source + ": " + std::to_string(text.size()) + " bytes, more than the " +
                 std::to_string(kMaxFileBytes) + " a config may have; keeping the settings");
        return ConfigRequestStatus::Failed;
    }
    // Settings are a few levels deep; a deeper text would only be walked (dumped, compared) by
    // recursion that runs out of stack.
    bool tooDeep = false;
    // The parser reports the number of enclosing objects and arrays as depth: 0 for the outermost
    // value, 1 for its members. Depth 65 sets the flag, and from then on the callback rejects
    // whatever the parser offers, so the deep tree is not built up.
    nlohmann::json doc = nlohmann::json::parse(
        text,
        [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > kMaxDepth) tooDeep = true;
            return !tooDeep;
        },
        false);
    // Must come before the next two tests: a document cut short by the callback would otherwise be
    // reported as invalid JSON or as not an object.
    if (tooDeep) {
        Complain("remote config " + source + ": nested deeper than " + std::to_string(kMaxDepth) +
                 " levels of objects and arrays; keeping the settings");
        return ConfigRequestStatus::Failed;
    }
    // The last argument of parse turns exceptions off, so a syntax error arrives as a discarded
    // value.
    if (doc.is_discarded()) {
        Complain("remote config " + source + ": not valid JSON; keeping the settings");
        return ConfigRequestStatus::Failed;
    }
    if (!doc.is_object()) {
        Complain("remote config " + source + ": expected a JSON object of keys; keeping the settings");
        return ConfigRequestStatus::Failed;
    }
    std::lock_guard<std::mutex> g(S().lock);
    S().values = std::move(doc);
    return ConfigRequestStatus::Success;
}

std::string RemoteConfigService::GetJson(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> g(S().lock);
    auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
    // The result is JSON text, so a stored string keeps its quotes: for {"a":"x"} the key a gives
    // "x" with the quotes included. The default is returned exactly as passed.
    return it->dump();
}

void RemoteConfigService::ResetForTests() {
    std::lock_guard<std::mutex> g(S().lock);
    S().file.reset();
    S().pending = false;
    S().listeners.clear();
    S().values = nlohmann::json::object();
}

}  // namespace platform
