#pragma once
#include <functional>

namespace platform {

enum class FirebaseLogLevel { Verbose, Debug, Info, Warning, Error, Assert };
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };

// The analytics platform's app object: its log level and the check that the phone has what it needs.
class FirebaseApp {
public:
    static void SetLogLevel(FirebaseLogLevel level);
    static FirebaseLogLevel LogLevel();
    // Completes on a worker thread of its own, as on the phone. A newer check waits for the one
    // still running first.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // What the next checks report (Available unless set): this machine has no phone services to miss.
    static void SetDependencyStatus(DependencyStatus status);
    // Blocks until the running check, if any, has called back.
    static void WaitForPendingCheck();
};

}  // namespace platform
