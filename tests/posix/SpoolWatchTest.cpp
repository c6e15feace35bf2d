// The room of the spool's file system as the utility watches it while DOSBox runs:
// the reserve it keeps, and STOP.TXT made once the room runs low.
#include "posix/SpoolWatch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "posix/FileDescriptor.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

// 64 bits wide, so that 74000 * kMiB below does not wrap as it would in 32.
constexpr std::uint64_t kMiB = 1u << 20;

TEST(SpoolReserve, SixteenMiBOrFivePercentWhicheverIsLess) {
    struct Case {
        std::uint64_t total;
        std::uint64_t reserve;
    };
    // The two rules meet at 320 MiB, where five percent is just 16 MiB. At 74000 MiB five percent
    // would be 3700 MiB, so the 16 MiB cap holds; at 8 MiB the share is 419430 bytes, rounded
    // down.
    for (const Case& c : {Case{8 * kMiB, 8 * kMiB / 20}, Case{100 * kMiB, 5 * kMiB}, Case{320 * kMiB, 16 * kMiB},
                          Case{74000 * kMiB, 16 * kMiB}, Case{0, 0}})
        EXPECT_EQ(spoolReserve(c.total), c.reserve) << c.total;
    // Multiplied before divided: 3 / 10 alone would be 0 in integers.
    EXPECT_EQ(roomText(kMiB * 3 / 10, 8 * kMiB), "0.3 MiB free of 8.0 MiB");
}

// Gives the watch a file system of its own, 4 MiB in size, so that the free room depends only on
// what fill writes. Its reserve is five percent, about 0.2 MiB.
class SmallSpool : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zr-spoolwatch-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        if (::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m,mode=0700") != 0)
            GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root): " << std::strerror(errno);
        mounted_ = true;
    }
    void TearDown() override {
        // Unmounted first, as a directory cannot be removed while something is mounted on it.
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
        fs::remove_all(dir_);
    }
    // The temporary stream closes at the end of the statement, so the bytes are written before a
    // test looks at the room.
    void fill(std::size_t bytes) { std::ofstream(dir_ / "job", std::ios::binary) << std::string(bytes, 'x'); }

    fs::path dir_;
    bool mounted_ = false;
};

TEST_F(SmallSpool, RoomEnoughLeavesTheSpoolAlone) {
    // Leaves about 1 MiB, well over the reserve.
    fill(3 * kMiB);
    const FileDescriptor spool(::open(dir_.c_str(), O_RDONLY | O_DIRECTORY));
    SpoolWatch watch(spool.get());
    watch.look();
    EXPECT_EQ(watch.stopped(), "");
    EXPECT_FALSE(fs::exists(dir_ / "STOP.TXT"));
}

TEST_F(SmallSpool, LowRoomStopsTheSpoolOnceAndSaysHowLow) {
    // Leaves at most 100 KiB, under the reserve and shown as 0.1 MiB.
    fill(4 * kMiB - 100 * 1024);
    const FileDescriptor spool(::open(dir_.c_str(), O_RDONLY | O_DIRECTORY));
    SpoolWatch watch(spool.get());
    watch.look();
    EXPECT_TRUE(fs::exists(dir_ / "STOP.TXT"));
    EXPECT_EQ(watch.stopped(), "0.1 MiB free of 4.0 MiB");
    // Frees nearly the whole file system, so a second look that judged afresh would find room
    // enough.
    fs::remove(dir_ / "job");
    watch.look();
    EXPECT_EQ(watch.stopped(), "0.1 MiB free of 4.0 MiB") << "a stopped spool stays stopped";
}

}  // namespace
}  // namespace zr
