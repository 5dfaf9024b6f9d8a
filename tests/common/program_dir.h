// A program directory of a test's own: a new folder under the temporary directory that becomes the current
// directory, and the way back (the former current directory again, the folder and all in it gone).
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace programdir {

// Makes the folder (named `prefix` and a random number) and enters it; *previous gets the former one.
inline std::filesystem::path enter(const std::string& prefix, std::filesystem::path* previous) {
    static std::mt19937_64 rng(std::random_device{}());
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(rng()));
    std::filesystem::create_directories(dir);
    *previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    return dir;
}

inline void leave(const std::filesystem::path& dir, const std::filesystem::path& previous) {
    std::filesystem::current_path(previous);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace programdir
