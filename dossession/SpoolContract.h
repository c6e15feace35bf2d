#pragma once
// The print spool of a DOS run: what the resident printer program ZRPRINT.COM
// (dos/zrprint.asm) leaves in the spool directory, for the utility that collects
// the print jobs once DOSBox has ended.
//
// Loading. The start-up lines mount a fresh directory of the run on a drive
// letter of its own, holding nothing but a copy of ZRPRINT.COM that the utility
// put there, then run that ZRPRINT.COM with the drive as its only argument
// ("Y:\ZRPRINT.COM Y:", see spoolArgument), then the main program, from the
// same shell. ZRPRINT stays resident without a word and hooks INT 17h, 21h, 20h,
// 27h, 28h, 2Fh and 08h; it takes 8 KiB of conventional memory. Its
// exit code says whether it loaded (ResidentExit). The main program is the next
// program that shell starts: the first process whose parent is the shell to end
// (INT 21h AH=4Ch, 31h or 00h, INT 20h, INT 27h) has its exit code recorded, so
// nothing else may run from the shell between ZRPRINT and the main program.
//
// Where the screen goes to the utility's terminal, the spool also holds the screen
// mirror ZRSCREEN.COM (dossession/ScreenFrames.h), loaded from there before
// ZRPRINT and run again with /W after the main program; neither run is a process
// of the shell that ZRPRINT takes for the main program.
//
// The spool directory then holds, in capitals, nothing but those programs and:
//   RESIDENT.TXT   empty, made once ZRPRINT is resident. Missing: it refused or
//                  never ran, and no printing was captured.
//   JOBnnnnn.PRN   a complete job, n counting from 00001 in the order the jobs
//                  began: exactly the bytes the program sent to the printer, by
//                  whatever route, in the order sent, up to kMostJobBytes. A job
//                  ends when a printer handle is closed, after kJobQuietTicks
//                  without printer output, and when the main program ends. A job
//                  with no bytes makes no file, unless bytes of it were dropped.
//   JOBnnnnn.OPN   the job being printed, under its final number. Each write
//                  opens, appends and closes the file, so the host holds every
//                  byte written so far. The buffer (4096 bytes) is written when
//                  it is full, kFlushTicks after its first byte came, and after
//                  kFlushTicks without printer output: when DOSBox dies mid-job
//                  the .OPN file holds all but about the last second. It is
//                  collected as a job like a .PRN.
//   JOBnnnnn.INF   kJobInfoBytes about the job, made with its file: the DOS date
//                  and time when its first byte came (JobInfo), and the bytes of
//                  it that were dropped, written over in place when the job ends.
//                  A job drops what comes past kMostJobBytes, and every byte once
//                  the spool is stopped; the main program notices nothing.
//   EXITCODE.TXT   made at load as kNoExitRecord, so that it never needs a free
//                  block of the disk: once the main program's job has ended its
//                  five bytes are written over in place with the exit code in
//                  three decimal digits and CR LF ("003\r\n"). For AH=4Ch and
//                  31h the code is AL, for INT 20h, INT 27h and AH=00h it is 0.
//                  Anything else: the main program did not end (DOSBox died or
//                  was ended first).
// And the utility may put there:
//   STOP.TXT       the spool's file system is running out of room (the utility
//                  watches it from outside; DOS cannot see the host's free space):
//                  once ZRPRINT finds it, at its next write, it takes no more
//                  bytes into the spool for the rest of the run, and counts them
//                  as dropped. A write the spool refuses stops it the same way.
// Job numbers go up to 99999; a number whose file exists already is passed over.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zr::spool {

// The program's file: in the build directory next to zrconfig, and installed in
// kInstallDirectory under the install prefix (/usr/lib/zrconfig in the package).
inline constexpr const char* kResidentProgram = "ZRPRINT.COM";
inline constexpr const char* kInstallDirectory = "lib/zrconfig";

inline constexpr const char* kResidentMarker = "RESIDENT.TXT";
inline constexpr const char* kExitRecord = "EXITCODE.TXT";
inline constexpr const char* kStopMarker = "STOP.TXT";
inline constexpr const char* kNoExitRecord = "---\r\n";

// The most bytes a job keeps: the rest is dropped (the renderer's own limit).
inline constexpr std::uint32_t kMostJobBytes = 64u << 20;

inline constexpr int kFirstJob = 1;
inline constexpr int kLastJob = 99999;

// BIOS timer ticks, 18.2 a second: a job ends after 91 quiet ticks (5.0 s), the
// buffer is written 18 (1.0 s) after its first byte, and after 18 quiet ones.
inline constexpr int kJobQuietTicks = 91;
inline constexpr int kFlushTicks = 18;

// ZRPRINT's exit codes.
enum class ResidentExit : int {
    resident = 0,         // loaded and resident
    alreadyResident = 1,  // a copy is resident already; this one is not
    usage = 2,            // no drive letter and colon as the argument
    spoolNotWritable = 3, // RESIDENT.TXT cannot be made on the drive
};

// ZRPRINT's argument for the spool drive: "S:".
inline std::string spoolArgument(char driveLetter) { return std::string(1, driveLetter) + ":"; }

enum class JobState { complete, open };

struct JobFile {
    int number = 0;
    JobState state = JobState::complete;
    bool operator==(const JobFile&) const = default;
};

// "JOB00001.PRN" (complete) or "JOB00001.OPN" (being printed), for a number from
// kFirstJob to kLastJob.
inline std::string jobFileName(int number, JobState state) {
    std::string digits = std::to_string(number);
    return "JOB" + std::string(5 - digits.size(), '0') + digits + (state == JobState::complete ? ".PRN" : ".OPN");
}

// The job a spool file name stands for: exactly as jobFileName writes it, or
// nothing (the other files of the spool, anything else).
inline std::optional<JobFile> parseJobFileName(std::string_view name) {
    if (name.size() != 12 || name.substr(0, 3) != "JOB" || name[8] != '.') return std::nullopt;
    int number = 0;
    for (char c : name.substr(3, 5)) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < kFirstJob) return std::nullopt;
    const std::string_view extension = name.substr(9);
    if (extension == "PRN") return JobFile{number, JobState::complete};
    if (extension == "OPN") return JobFile{number, JobState::open};
    return std::nullopt;
}

// "JOB00001.INF", the job's information beside its file.
inline std::string jobInfoName(int number) {
    std::string digits = std::to_string(number);
    return "JOB" + std::string(5 - digits.size(), '0') + digits + ".INF";
}

// JOBnnnnn.INF: the year (two bytes, low first), month, day, hour, minute, second
// and hundredths of the DOS clock at the job's first byte, then the bytes dropped
// (four bytes, low first; FFFFFFFFh for that many or more).
inline constexpr std::size_t kJobInfoBytes = 12;

struct JobInfo {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::uint32_t dropped = 0;
};

// The information in a JOBnnnnn.INF's bytes; nothing when they are not
// kJobInfoBytes or hold no date.
inline std::optional<JobInfo> parseJobInfo(std::string_view bytes) {
    if (bytes.size() != kJobInfoBytes) return std::nullopt;
    const auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
    JobInfo info{.year = static_cast<int>(at(0) | at(1) << 8), .month = static_cast<int>(at(2)),
                 .day = static_cast<int>(at(3)), .hour = static_cast<int>(at(4)), .minute = static_cast<int>(at(5)),
                 .second = static_cast<int>(at(6)), .dropped = at(8) | at(9) << 8 | at(10) << 16 | at(11) << 24};
    if (info.year < 1980 || info.month < 1 || info.month > 12 || info.day < 1 || info.day > 31 || info.hour > 23 ||
        info.minute > 59 || info.second > 59)
        return std::nullopt;
    return info;
}

// The exit code in EXITCODE.TXT's bytes: 0 to 255 in three decimal digits, then CR
// LF and nothing more; anything else is no record.
inline std::optional<int> parseExitRecord(std::string_view bytes) {
    if (bytes.size() != 5 || bytes.substr(3) != "\r\n") return std::nullopt;
    const std::string_view digits = bytes.substr(0, 3);
    int code = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        code = code * 10 + (c - '0');
    }
    if (code > 255) return std::nullopt;
    return code;
}

}  // namespace zr::spool
