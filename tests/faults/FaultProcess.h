#pragma once
// Runs a piece of a fault test in a child process, where the fault can be
// set up without touching the rest of the machine:
//   - AsOrdinaryUser: root ignores file modes, so a child run by root
//     drops to the unprivileged user 65534 first;
//   - OnFullDisk: the child mounts a small tmpfs over a folder in a mount
//     namespace of its own (as root, or through a user namespace).
// The work returns a text report; a child that cannot set the fault up
// reports why, and the test skips with that reason.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace tesselino::testing {

struct FaultRun {
    bool ran = false;    // the work ran under the fault
    std::string report;  // what the work returned, or why it could not run
};

namespace detail {

inline bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out.flush());
}

// The child: prepare() sets the fault up (empty result) or says why it cannot.
inline FaultRun RunInChild(const std::function<std::string()>& prepare, const std::function<std::string()>& work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {false, std::string("no pipe: ") + std::strerror(errno)};
    const pid_t child = ::fork();
    if (child < 0)
        return {false, std::string("no child process: ") + std::strerror(errno)};
    if (child == 0) {
        ::close(channel[0]);
        const std::string problem = prepare();
        const std::string text = (problem.empty() ? "R" : "S") + (problem.empty() ? work() : problem);
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(channel[1], text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty())
        return {false, "the child process died (status " + std::to_string(status) + ")"};
    return {text[0] == 'R', text.substr(1)};
}

}  // namespace detail

// Runs work as a user bound by file modes: root drops to user 65534.
inline FaultRun AsOrdinaryUser(const std::function<std::string()>& work)
{
    return detail::RunInChild(
        [] {
            if (::geteuid() != 0)
                return std::string();
            if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                ::setresuid(65534, 65534, 65534) != 0)
                return std::string("cannot drop root rights: ") + std::strerror(errno);
            return std::string();
        },
        work);
}

// Runs work with a tmpfs of `bytes` mounted over folder, seen by the child only.
inline FaultRun OnSmallDisk(const std::string& folder, std::size_t bytes, const std::function<std::string()>& work)
{
    return detail::RunInChild(
        [&] {
            const uid_t uid = ::geteuid();
            const gid_t gid = ::getegid();
            if (uid != 0) {
                if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                    return std::string("cannot make a user namespace: ") + std::strerror(errno);
                detail::WriteText("/proc/self/setgroups", "deny");
                if (!detail::WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                    !detail::WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                    return std::string("cannot map the user into its namespace");
            } else if (::unshare(CLONE_NEWNS) != 0) {
                return std::string("cannot make a mount namespace: ") + std::strerror(errno);
            }
            // Nothing mounted here may show outside the child.
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return std::string("cannot make mounts private: ") + std::strerror(errno);
            const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
            if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
                return std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
            return std::string();
        },
        work);
}

// Fills the file system of folder until no byte fits; the filler file is
// folder/name.
inline bool FillDisk(const std::string& folder, const std::string& name)
{
    const int fd = ::open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    char block[4096] = {};
    std::size_t size = sizeof block;
    for (;;) {
        const ssize_t n = ::write(fd, block, size);
        if (n > 0)
            continue;
        if (n < 0 && errno == ENOSPC && size > 1) {
            size /= 2;  // fill the last partial block too
            continue;
        }
        break;
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

}  // namespace tesselino::testing
