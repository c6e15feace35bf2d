/*
 * Finds a program file in the current directory and starts it in one of two ways, chosen by
 * programKind. A DOS program gets a DosSession, which stays in session_ while it runs and is used
 * up by waitForEnd. Any other file takes over this process, so start comes back from that branch
 * only with a refusal.
 */
#include "posix/PosixPrograms.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "text/MessageText.h"
#include "posix/HelperProgram.h"
#include "posix/ProcessSettings.h"
#include "posix/ProgramFiles.h"

namespace zr {

namespace {

std::string currentDirectoryName() { return currentDirectory().value_or("the current directory"); }

}  // namespace

PosixPrograms::PosixPrograms() : setting_(fromEnvironment) {}

PosixPrograms::PosixPrograms(SettingLookup setting, std::string packageDirectory)
    : setting_(std::move(setting)), packageDirectory_(std::move(packageDirectory)) {}

PosixPrograms::~PosixPrograms() = default;

ProgramLookup PosixPrograms::find(const std::string& name) {
    const std::vector<std::string> names = namesMatching(".", name);
    // Several entries may match the name; the first that can be run wins, and one that cannot does
    // not hide a later one.
    for (const std::string& candidate : names) {
        const std::string path = "./" + candidate;
        if (programKind(path) != ProgramKind::None) return {.path = path};
    }
    const std::string directory = currentDirectoryName();
    if (names.empty()) return {.failure = "no " + name + " in " + directory, .noFile = true};
    return {.failure = names.front() + " in " + directory + " is neither executable nor a DOS program"};
}

ProgramStart PosixPrograms::start(const std::string& path) {
    if (programKind(path) == ProgramKind::Dos) {
        // The package's files are looked for where this program is, unless told.
        if (packageDirectory_.empty()) packageDirectory_ = runningProgramDirectory().value_or(".");
        session_ = std::make_unique<DosSession>(setting_, packageDirectory_, screen_);
        const ProgramStart start = session_->start(path);
        // Only a running session is kept, so that after a failed start waitForEnd finds none and
        // returns an empty end.
        if (start.outcome != StartOutcome::Running) session_.reset();
        return start;
    }
    // execv discards this process's memory, and with it any stdio output still in buffers, so they
    // are flushed first.
    std::fflush(nullptr);
    // The program sees its bare name as argv[0]: "./TOOL" gives "TOOL". Without a slash, npos + 1
    // wraps to 0 and the whole path is used.
    const std::string name = path.substr(path.rfind('/') + 1);
    char* const argv[] = {const_cast<char*>(name.c_str()), nullptr};
    execv(path.c_str(), argv);
    return {.outcome = StartOutcome::Refused, .failure = "cannot start " + path + ": " + std::strerror(errno)};
}

SupervisedEnd PosixPrograms::waitForEnd() {
    if (!session_) return {};
    SupervisedEnd end = session_->finish();
    session_.reset();
    return end;
}

void PosixPrograms::reportEnd(const std::string& line) { writeMessageLine(stderr, line); }

}  // namespace zr
