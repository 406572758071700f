#pragma once
#include <string>

// One game per data folder: an advisory lock on "blendin.lock" beside the preference store. The
// file holds the holder's process id, so a refused second instance can say who has the folder.
// The lock goes with the process, however it ends.
class InstanceLock {
public:
    static constexpr const char* kFileName = "blendin.lock";

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    enum class Result { Locked, Busy, Failed };
    // Busy: another process holds the folder (holderPid() says which, 0 when unknown).
    // Failed: the lock file cannot be made (a folder that cannot be written): why() says why.
    Result Acquire(const std::string& folder);
    void Release();

    bool held() const { return m_Fd >= 0; }
    long holderPid() const { return m_Holder; }
    const std::string& why() const { return m_Why; }

private:
    int m_Fd = -1;
    long m_Holder = 0;
    std::string m_Why;
};
