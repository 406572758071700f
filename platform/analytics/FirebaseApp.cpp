/*
 * Keeps the log level and the dependency result in one static state, and reports the result to a
 * callback on a worker thread. At most one worker exists at a time: a new check joins the earlier
 * one before it starts its own.
 */
#include "platform/analytics/FirebaseApp.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace platform {

namespace {
struct CheckState {
    std::mutex mutex;
    std::thread worker;
    std::atomic<DependencyStatus> status{DependencyStatus::Available};
    std::atomic<FirebaseLogLevel> level{FirebaseLogLevel::Info};
    // Destroying a std::thread that is still joinable ends the process, so the last check is
    // joined here.
    ~CheckState() {
        if (worker.joinable()) worker.join();
    }
};
CheckState& State() {
    static CheckState s;
    return s;
}
}  // namespace

void FirebaseApp::SetLogLevel(FirebaseLogLevel level) { State().level = level; }
FirebaseLogLevel FirebaseApp::LogLevel() { return State().level; }
void FirebaseApp::SetDependencyStatus(DependencyStatus status) { State().status = status; }

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    CheckState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.worker.joinable()) s.worker.join();
    // Read before the thread starts: a later SetDependencyStatus does not change what this check
    // reports.
    const DependencyStatus result = s.status;
    s.worker = std::thread([done = std::move(done), result] {
        if (done) done(result);
    });
}

void FirebaseApp::WaitForPendingCheck() {
    CheckState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.worker.joinable()) s.worker.join();
}

}  // namespace platform
