// Folder permissions do not bind the superuser, so a test of a refused write runs its body in a child process
// that first drops to an unprivileged user when the tests run as root; the child hands back a text of what it
// got (its results, written out), which the test then checks.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace unprivileged {

// The text `body` returns in the child, or "cannot drop root" / "no child" when it could not run there.
inline std::string run(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "no child";
    const pid_t child = ::fork();
    if (child < 0) return "no child";
    if (child == 0) {
        ::close(fds[0]);
        constexpr uid_t kNobody = 65534;
        const bool dropped = ::geteuid() != 0 || (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
        const std::string got = dropped ? body() : "cannot drop root";
        [[maybe_unused]] const ssize_t n = ::write(fds[1], got.data(), got.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string got;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return got;
}

}  // namespace unprivileged
