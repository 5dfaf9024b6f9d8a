// Looks up the pictures the program names ("pics\\open.bmp") in the program directory.
#pragma once

#include <QPixmap>
#include <filesystem>
#include <optional>
#include <string>

namespace rt::qt {

// The file a picture name stands for: backslashes are separators, a relative name is taken from the
// program directory, and each part of the path matches whatever its case on disk (BMP/bmp, Pics/pics).
// nullopt when no such file exists.
std::optional<std::filesystem::path> findPicture(const std::filesystem::path& programDir, const std::string& name);

// The picture loaded (cached by resolved path); a null pixmap when it cannot be found or read.
QPixmap loadPicture(const std::filesystem::path& programDir, const std::string& name);

// As loadPicture, for image lists (list and tree view pictures): a bitmap, which has no transparency of its
// own, takes its top-left pixel's colour as transparent.
QPixmap loadListPicture(const std::filesystem::path& programDir, const std::string& name);

}  // namespace rt::qt
