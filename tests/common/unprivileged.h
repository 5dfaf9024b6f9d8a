// Folder permissions do not bind the superuser, so a test of a refused write runs its body in a child process
// that first drops to an unprivileged user when the tests run as root; the child hands back a text of what it
// got (its results, written out), which the test then checks.
#pragma once

#include <unistd.h>

#include <functional>
#include <string>

#include "child_process.h"

namespace unprivileged {

// The text `body` returns in the child, or "cannot drop root" / "no child" when it could not run there.
inline std::string run(const std::function<std::string()>& body) {
    return childprocess::run([&] {
        constexpr uid_t kNobody = 65534;
        const bool dropped = ::geteuid() != 0 || (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
        return dropped ? body() : std::string("cannot drop root");
    });
}

}  // namespace unprivileged
