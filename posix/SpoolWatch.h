#pragma once
// The room of the print spool's file system, watched from outside while the DOS
// emulator runs: DOS cannot see it (DOSBox reports the same free space whatever the
// disk holds). When less than the reserve is free, the resident printer program
// is told to take no more bytes: STOP.TXT is made in the spool
// (dossession/SpoolContract.h), and what it is then given is dropped and counted.
#include <cstdint>
#include <string>

namespace zr {

// The room the spool's file system keeps free: 16 MiB, or 5 % of it where that is
// less.
std::uint64_t spoolReserve(std::uint64_t total);

// "3.2 MiB free of 8.0 MiB": the room as the user is told it.
std::string roomText(std::uint64_t free, std::uint64_t total);

class SpoolWatch {
public:
    // `spool`: the spool directory's descriptor, kept open by the caller.
    explicit SpoolWatch(int spool) : spool_(spool) {}
    // Looks at the room once; tells the resident program to stop where it is low.
    void look();
    // Empty while the spool goes on; else how low its room was ("3.2 MiB free of
    // 8.0 MiB").
    const std::string& stopped() const { return stopped_; }

private:
    int spool_;
    std::string stopped_;
};

}  // namespace zr
