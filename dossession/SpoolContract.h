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
// 27h, 28h, 2Fh and 08h; it takes 7 KiB of conventional memory. Its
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
//                  whatever route, in the order sent. A job ends when a printer
//                  handle is closed, after kJobQuietTicks without printer
//                  output, and when the main program ends. A job with no bytes
//                  makes no file.
//   JOBnnnnn.OPN   the job being printed, under its final number. Each write
//                  opens, appends and closes the file, so the host holds every
//                  byte written so far. The buffer (4096 bytes) is written when
//                  it is full and after kFlushQuietTicks without printer output:
//                  when DOSBox dies mid-job the .OPN file holds all but the bytes
//                  of the last such second. It is collected as a job like a .PRN.
//   EXITCODE.TXT   the main program's exit code in decimal and CR LF ("3\r\n"),
//                  written once its job has ended, so no job is then open. For
//                  AH=4Ch and 31h the code is AL, for INT 20h, INT 27h and
//                  AH=00h it is 0. Missing, or not such a line: the main program
//                  did not end (DOSBox died or was ended first).
// Job numbers go up to 99999; a number whose file exists already is passed over.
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

inline constexpr int kFirstJob = 1;
inline constexpr int kLastJob = 99999;

// BIOS timer ticks, 18.2 a second: a job ends after 91 quiet ticks (5.0 s), the
// buffer is written after 18 (1.0 s).
inline constexpr int kJobQuietTicks = 91;
inline constexpr int kFlushQuietTicks = 18;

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

// The exit code in EXITCODE.TXT's bytes: 0 to 255 in decimal without leading
// zeros, then CR LF and nothing more; anything else is no record.
inline std::optional<int> parseExitRecord(std::string_view bytes) {
    if (bytes.size() < 3 || bytes.substr(bytes.size() - 2) != "\r\n") return std::nullopt;
    const std::string_view digits = bytes.substr(0, bytes.size() - 2);
    if (digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    int code = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        code = code * 10 + (c - '0');
    }
    if (code > 255) return std::nullopt;
    return code;
}

}  // namespace zr::spool
