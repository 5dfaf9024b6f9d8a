// A test body run in a child process of its own, for what a test may not do to itself (drop root, limit the
// size of its files): the child hands back a text of what it got (its results, written out), which the test
// then checks. The parent's files and state stay as they were.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace childprocess {

// The text `body` returns in the child, or "no child" when there is none.
inline std::string run(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "no child";
    const pid_t child = ::fork();
    if (child < 0) return "no child";
    if (child == 0) {
        ::close(fds[0]);
        const std::string got = body();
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

}  // namespace childprocess
