// A disk that fills up while a file is written, as a test can make one: the body runs in a child process
// whose files may grow to a few bytes only (a larger write fails there with EFBIG, as it would with ENOSPC on
// a full disk, and the signal such a write raises is ignored).
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <string>

#include "child_process.h"

namespace filesizelimit {

// The text `body` returns in the child, or "no child" / "no limit" when it could not run there.
inline std::string run(rlim_t bytes, const std::function<std::string()>& body) {
    return childprocess::run([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit {bytes, bytes};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? body() : std::string("no limit");
    });
}

}  // namespace filesizelimit
