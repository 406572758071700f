#pragma once
#include <atomic>

// Starts the Firebase-like analytics and hands it the player's consent.
class FirebaseManager {
public:
    // True once the dependency check found everything and collection is on. Written by the check's
    // worker thread, read on the main thread.
    static inline std::atomic<bool> hasInitialized{false};

    static void Initialize();
    // Every consent kind granted when ads may be personalised, all denied otherwise.
    static void UpdateConsentStatus();
};
