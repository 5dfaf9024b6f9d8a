// System information a window may ask for: the current directory, the free and total space of a volume, its
// label, file system and serial number, and the pinyin look-up (the program's one pinyin source, the
// initials that search codes are made of).
//
// A drive root is "C:\" (the root file system) or a host path naming the mounted volume that holds it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/core/object.h"

namespace commonfun {

struct str_disk_space {
    std::uint32_t sectors_per_cluster = 0;
    std::uint32_t bytes_per_sector = 0;
    std::uint32_t free_clusters = 0;
    std::uint32_t total_clusters = 0;
    std::int32_t free_mb = 0;   // megabytes of 1024 x 1024 bytes, truncated
    std::int32_t total_mb = 0;
};

struct str_volume_info {
    std::string volume_name;  // trimmed; "" when the query failed
    std::string file_system;  // trimmed; "" when the query failed
    std::uint32_t serial_number = 0;
    std::uint32_t max_component_length = 0;
};

class u_api : public rt::Object {
public:
    u_api();

    // Six zeros for a root that names no volume.
    str_disk_space of_get_disk_space(std::string_view root) const;
    std::string of_get_current_directory() const;
    str_volume_info of_get_volume_info(std::string_view root) const;
    // The pinyin initials of a text, as the search codes of the program use them.
    std::string WyQueryPY(std::string_view text) const;

    // The megabytes of a count of clusters: the 64-bit byte count scaled by 2^-20 and truncated.
    static std::int32_t megabytes(std::uint32_t sectorsPerCluster, std::uint32_t bytesPerSector,
                                  std::uint32_t clusters);
};

}  // namespace commonfun
