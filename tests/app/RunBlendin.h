#pragma once
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <future>
#include <string>
#include <utility>
#include <vector>

// Runs the built blendin executable with args, stdin from /dev/null (no terminal),
// and collects what it printed.
struct BlendinRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Reads both pipes until each is closed, whichever has data first: a child that fills one pipe
// while the other is being waited on would otherwise block for ever.
inline void ReadBoth(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* texts[2] = {&out, &err};
    char buf[65536];
    int stillOpen = 2;
    while (stillOpen > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                texts[i]->append(buf, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1;  // closed (or broken): poll skips it from now on
                --stillOpen;
            }
        }
    }
}

// Environment changes for the child: a name with an empty value is removed.
using EnvChanges = std::vector<std::pair<std::string, std::string>>;

// Runs `program` with args (the first word of argv is the program itself). asUser: the user id the
// child runs as when the tests run as root, so that file modes hold for it.
inline BlendinRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const EnvChanges& env = {}, int asUser = -1) {
    BlendinRun run;
    int outPipe[2], errPipe[2];
    // Close-on-exec: a child started beside this one by another thread must not hold these pipes open.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return run;
    pid_t child = fork();
    if (child == 0) {
        // Opened before the user changes: the checkout may sit under a folder that user cannot enter.
        const int binaryFd = open(program.c_str(), O_RDONLY | O_CLOEXEC);
        if (asUser >= 0 && geteuid() == 0 &&
            (setgid(static_cast<gid_t>(asUser)) != 0 || setuid(static_cast<uid_t>(asUser)) != 0))
            _exit(126);
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        for (const auto& [name, value] : env) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv;
        std::string binary = program;
        argv.push_back(binary.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (binaryFd >= 0) fexecve(binaryFd, argv.data(), environ);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    ReadBoth(outPipe[0], errPipe[0], run.out, run.err);
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

inline BlendinRun RunBlendin(const std::vector<std::string>& args, const EnvChanges& env = {}, int asUser = -1) {
    return RunProgram(BLENDIN_BINARY, args, env, asUser);
}

// Runs blendin with each list of args at once and returns the results in the same order:
// independent runs of one test take the time of the longest instead of the sum of them all.
inline std::vector<BlendinRun> RunBlendinTogether(const std::vector<std::vector<std::string>>& argsList) {
    std::vector<std::future<BlendinRun>> pending;
    for (const auto& args : argsList)
        pending.push_back(std::async(std::launch::async, [args] { return RunBlendin(args); }));
    std::vector<BlendinRun> runs;
    for (auto& p : pending) runs.push_back(p.get());
    return runs;
}
