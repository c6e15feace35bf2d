#include "platform/posix/PosixPrograms.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/MessageText.h"
#include "platform/posix/ProcessSettings.h"
#include "platform/posix/ProgramFiles.h"

namespace zr {

namespace {

std::string currentDirectoryName() { return currentDirectory().value_or("the current directory"); }

}  // namespace

PosixPrograms::PosixPrograms() : PosixPrograms(SettingLookup(fromEnvironment)) {}

PosixPrograms::PosixPrograms(SettingLookup setting) : setting_(std::move(setting)) {}

ProgramLookup PosixPrograms::find(const std::string& name) {
    const std::vector<std::string> names = namesMatching(".", name);
    for (const std::string& candidate : names) {
        const std::string path = "./" + candidate;
        if (programKind(path) != ProgramKind::None) return {.path = path};
    }
    const std::string directory = currentDirectoryName();
    if (names.empty()) return {.absence = "no " + name + " in " + directory};
    return {.absence = names.front() + " in " + directory + " is neither executable nor a DOS program"};
}

ProgramStart PosixPrograms::replaceProcess(const std::string& path) {
    if (programKind(path) == ProgramKind::Dos) return startDosProgram(path, setting_);
    std::fflush(nullptr);
    const std::string name = path.substr(path.rfind('/') + 1);
    char* const argv[] = {const_cast<char*>(name.c_str()), nullptr};
    execv(path.c_str(), argv);
    return {.reason = "cannot start " + path + ": " + std::strerror(errno)};
}

void PosixPrograms::reportEnd(const std::string& line) { writeMessageLine(stderr, line); }

}  // namespace zr
