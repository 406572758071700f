#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

InstanceLock::~InstanceLock() {
    Release();
}

InstanceLock::Result InstanceLock::Acquire(const std::string& folder) {
    Release();
    m_Holder = 0;
    m_Why.clear();
    const std::string path = folder + "/" + kFileName;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        m_Why = std::strerror(errno);
        return Result::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        if (e == EWOULDBLOCK) {
            char buf[32] = {};
            const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
            long pid = 0;
            if (n > 0) {
                const char* end = buf + n;
                while (end > buf && (end[-1] == '\n' || end[-1] == ' ')) --end;
                auto [p, ec] = std::from_chars(buf, end, pid);
                if (ec != std::errc() || p != end || pid < 0) pid = 0;
            }
            m_Holder = pid;
            close(fd);
            return Result::Busy;
        }
        m_Why = std::strerror(e);
        close(fd);
        return Result::Failed;
    }
    // Ours now: say who holds it.
    const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock still works without the id; a refused instance then names no process.
    }
    m_Fd = fd;
    return Result::Locked;
}

void InstanceLock::Release() {
    if (m_Fd < 0) return;
    // The file stays: removing it would let a third process lock a fresh file beside a holder.
    flock(m_Fd, LOCK_UN);
    close(m_Fd);
    m_Fd = -1;
}
