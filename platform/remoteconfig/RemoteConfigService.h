#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class ConfigRequestStatus { None = 0, Failed = 1, Success = 2, Pending = 3 };

// What the game tells the service about the player and the build; the game sends none yet.
struct UserAttributes {};
struct AppAttributes {};

struct ConfigResponse {
    ConfigRequestStatus status = ConfigRequestStatus::None;
    // Where the values came from (the file), for messages.
    std::string source;
};

// The remote-configuration service: fetches the app's values asynchronously, here from a local
// JSON file (--remote-config FILE) standing for the cloud. No file is a failed fetch, as
// offline. A file that cannot be read, is too large or is not a JSON object fails the fetch with
// one line on stderr naming it; the values fetched before stay. The fetch-completed listeners
// are called on a worker thread.
class RemoteConfigService {
public:
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    static constexpr int kMaxDepth = 64;
    static constexpr float kFetchLatency = 0.6f;

    static void SetSourceFile(std::optional<std::filesystem::path> file);
    // A fetch that stays pending (the service has not answered yet), for tests of that answer.
    static void SetAnswerPending(bool pending);

    static int AddFetchCompleted(std::function<void(const ConfigResponse&)> listener);
    static void RemoveFetchCompleted(int id);
    static int FetchCompletedListeners();
    static void FetchConfigs(const UserAttributes& user, const AppAttributes& app);

    // Reads the text a fetch brought (the file's bytes); on success it becomes the values GetJson
    // answers, otherwise the values stay and one line names `source` and what was wrong.
    static ConfigRequestStatus ReadValues(const std::string& text, const std::string& source);

    // The JSON text of `key` in the last successful fetch, or `defaultValue`.
    static std::string GetJson(const std::string& key, const std::string& defaultValue);

    static void ResetForTests();
};

}  // namespace platform
