/*
 * Turns picture names into pixmaps in three layers. findPicture walks the name part by part to a
 * real file, loadPicture loads that file and keeps it in QPixmapCache under the resolved path, and
 * loadListPicture makes a masked copy kept under a "list:" key, so the plain and masked versions
 * do not collide. A lookup that fails comes out of both loaders as a null pixmap.
 */
#include "runtime/qt/pictures.h"

#include <QHash>
#include <QPixmapCache>
#include <system_error>

namespace rt::qt {
namespace fs = std::filesystem;
namespace {

bool equalsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        // Only ASCII letters are folded; bytes from 0x80 up, as in UTF-8 names, must match
        // exactly.
        if (x < 0x80 && y < 0x80) {
            if (std::tolower(x) != std::tolower(y)) return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<fs::path> findPicture(const fs::path& programDir, const std::string& nameIn) {
    std::string name = nameIn;
    for (char& c : name)
        if (c == '\\') c = '/';
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) return std::nullopt;
    fs::path rel(name);
    fs::path cur = rel.is_absolute() ? rel.root_path() : programDir;
    std::error_code ec;
    for (const fs::path& part : rel.relative_path()) {
        const std::string want = part.string();
        if (want.empty() || want == ".") continue;
        if (want == "..") {
            cur = cur.parent_path();
            continue;
        }
        fs::path exact = cur / part;
        // The exact spelling is tried first: it saves a directory scan and wins when names
        // differing only in case exist side by side.
        if (fs::exists(exact, ec)) {
            cur = exact;
            continue;
        }
        std::optional<fs::path> found;
        // With the error code, a directory that cannot be read ends the loop instead of throwing,
        // and the picture counts as not found.
        for (fs::directory_iterator it(cur, ec), end; !ec && it != end; it.increment(ec)) {
            if (equalsNoCase(it->path().filename().string(), want)) {
                found = it->path();
                break;
            }
        }
        if (!found) return std::nullopt;
        cur = *found;
    }
    if (!fs::is_regular_file(cur, ec)) return std::nullopt;
    return cur;
}

QPixmap loadPicture(const fs::path& programDir, const std::string& name) {
    auto path = findPicture(programDir, name);
    if (!path) return {};
    const QString key = QString::fromStdString(path->string());
    QPixmap pm;
    if (QPixmapCache::find(key, &pm)) return pm;
    // A failed load is not cached, so the next call tries the file again.
    if (pm.load(key)) QPixmapCache::insert(key, pm);
    return pm;
}

QPixmap loadListPicture(const fs::path& programDir, const std::string& name) {
    QPixmap pm = loadPicture(programDir, name);
    if (pm.isNull() || pm.hasAlphaChannel()) return pm;
    const QString key = QStringLiteral("list:") + QString::fromStdString(name);
    QPixmap masked;
    if (QPixmapCache::find(key, &masked)) return masked;
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to opaque on both sides so that colours alone are compared. Matching pixels
    // are cleared across the whole image, not just next to the corner.
    const QRgb corner = img.pixel(0, 0) | 0xFF000000u;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | 0xFF000000u) == corner) line[x] = 0;
    }
    masked = QPixmap::fromImage(img);
    QPixmapCache::insert(key, masked);
    return masked;
}

}  // namespace rt::qt
