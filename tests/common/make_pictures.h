// Draws the program's pictures into a folder with the picture maker the build made (MD_MAKEPICS), as
// scripts/run does for a new program directory.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

extern char** environ;

namespace testpics {

inline bool makePictures(const std::filesystem::path& pics) {
    const std::string exe = MD_MAKEPICS, dir = pics.string();
    char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(dir.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testpics
