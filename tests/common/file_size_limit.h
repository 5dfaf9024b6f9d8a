// A disk that fills up while a file is written, as a test can make one: the body runs in a child process
// whose files may grow to a few bytes only (a larger write fails there with EFBIG, as it would with ENOSPC on
// a full disk, and the signal such a write raises is ignored); the child hands back a text of what it got,
// which the test then checks. The parent's files and state stay as they were.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

namespace filesizelimit {

// The text `body` returns in the child, or "no child" when it could not run there.
inline std::string run(rlim_t bytes, const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "no child";
    const pid_t child = ::fork();
    if (child < 0) return "no child";
    if (child == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit {bytes, bytes};
        const std::string got = ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? body() : "no limit";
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

}  // namespace filesizelimit
