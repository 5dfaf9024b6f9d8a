/*
 * Answers questions about volumes from the Linux mount table and statvfs, in terms of drive roots,
 * clusters and sectors. volume() turns a root into a mount point and file-system type, and the
 * space and volume queries then ask statvfs about that point. If either step fails they return
 * their result with its initial values. The current directory and the pinyin initials come
 * straight from the runtime and corefun.
 */
#include "commonfun/u_api.h"

#include <sys/statvfs.h>

#include <fstream>
#include <sstream>

#include "corefun/dbcs_text.h"
#include "runtime/sys/files.h"
#include "runtime/sys/text.h"

namespace commonfun {

namespace {

// The mount point of the volume a root names, with its file-system type; false when none.
bool volume(std::string_view root, std::string& point, std::string& type) {
    if (root.empty()) return false;
    std::string path;
    if (root[0] == '/') {
        path = rt::portablePath(root);
    } else if ((root[0] == 'C' || root[0] == 'c') && (root.size() == 1 || root[1] == ':')) {
        // Whatever follows "C:" is ignored, so "C:\data" also means the root file system; other
        // drive letters are refused below.
        path = "/";
    } else {
        return false;
    }
    std::ifstream in("/proc/self/mounts");
    std::string line;
    bool found = false;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string dev, mp, fs;
        if (!(f >> dev >> mp >> fs)) continue;
        // The slash test keeps the match to whole path parts: "/data" holds "/data/x" but not
        // "/database".
        const bool holds = mp == "/" || path == mp ||
                           (path.size() > mp.size() && path.compare(0, mp.size(), mp) == 0 && path[mp.size()] == '/');
        // The longest mount point wins, so "/data" beats "/". On a tie the later line wins, as a
        // later mount covers an earlier one at the same point.
        if (holds && (!found || mp.size() >= point.size())) {
            point = mp;
            type = fs;
            found = true;
        }
    }
    return found;
}

}  // namespace

u_api::u_api() { declareClass("u_api"); }

std::int32_t u_api::megabytes(std::uint32_t sectorsPerCluster, std::uint32_t bytesPerSector, std::uint32_t clusters) {
    // Widened before multiplying, as the product soon passes 32 bits: 1 x 4096 x 2621440 is
    // 10737418240 bytes, which gives 10240.
    const unsigned long long bytes =
        static_cast<unsigned long long>(sectorsPerCluster) * bytesPerSector * static_cast<unsigned long long>(clusters);
    return static_cast<std::int32_t>(static_cast<double>(bytes) * (1.0 / 1024) * (1.0 / 1024));
}

str_disk_space u_api::of_get_disk_space(std::string_view root) const {
    str_disk_space r;
    std::string point, type;
    struct statvfs sv{};
    if (!volume(root, point, type) || ::statvfs(point.c_str(), &sv) != 0) return r;
    // One sector per cluster of the fragment size; counts beyond 32 bits are held at the largest.
    auto clamp = [](unsigned long long v) { return static_cast<std::uint32_t>(v > 0xFFFFFFFFULL ? 0xFFFFFFFFULL : v); };
    r.sectors_per_cluster = 1;
    // f_frsize is the unit in which statvfs counts f_blocks and f_bavail, so the three belong
    // together.
    r.bytes_per_sector = clamp(sv.f_frsize);
    // f_bavail is the space open to unprivileged users, which can be less than all the free
    // blocks.
    r.free_clusters = clamp(sv.f_bavail);
    r.total_clusters = clamp(sv.f_blocks);
    r.free_mb = megabytes(r.sectors_per_cluster, r.bytes_per_sector, r.free_clusters);
    r.total_mb = megabytes(r.sectors_per_cluster, r.bytes_per_sector, r.total_clusters);
    return r;
}

std::string u_api::of_get_current_directory() const { return rt::getCurrentDirectory(); }

str_volume_info u_api::of_get_volume_info(std::string_view root) const {
    str_volume_info r;
    std::string point, type;
    struct statvfs sv{};
    if (!volume(root, point, type) || ::statvfs(point.c_str(), &sv) != 0) return r;
    r.volume_name = "";
    r.file_system = rt::trim(type);
    // Only the low 32 bits of the file-system id fit the serial number.
    r.serial_number = static_cast<std::uint32_t>(sv.f_fsid & 0xFFFFFFFFu);
    r.max_component_length = static_cast<std::uint32_t>(sv.f_namemax);
    return r;
}

std::string u_api::WyQueryPY(std::string_view text) const { return corefun::get_py(text); }

namespace {
const bool registered = (rt::registerClass<u_api>("u_api", "nonvisualobject"), true);
}

}  // namespace commonfun
