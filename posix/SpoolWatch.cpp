#include "posix/SpoolWatch.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "dossession/SpoolContract.h"
#include "posix/FileDescriptor.h"

ZR_PLACEMENT(after_screen);

namespace zr {

namespace {

constexpr std::uint64_t kMiB = 1u << 20;
constexpr std::uint64_t kMostReserve = 16 * kMiB;
constexpr std::uint64_t kReservePercent = 5;

}  // namespace

std::uint64_t spoolReserve(std::uint64_t total) { return std::min(kMostReserve, total / (100 / kReservePercent)); }

std::string roomText(std::uint64_t free, std::uint64_t total) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f MiB free of %.1f MiB", static_cast<double>(free) / kMiB,
                  static_cast<double>(total) / kMiB);
    return text;
}

void SpoolWatch::look() {
    if (!stopped_.empty()) return;
    struct statvfs room {};
    if (::fstatvfs(spool_, &room) != 0) return;
    const std::uint64_t total = static_cast<std::uint64_t>(room.f_blocks) * room.f_frsize;
    const std::uint64_t free = static_cast<std::uint64_t>(room.f_bavail) * room.f_frsize;
    if (free >= spoolReserve(total)) return;
    // Made once; the resident program finds it at its next write.
    FileDescriptor(::openat(spool_, spool::kStopMarker, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    stopped_ = roomText(free, total);
}

}  // namespace zr
