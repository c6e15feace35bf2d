// Whole sessions on the test doubles: a fuzzer-chosen starting file, drive faults and
// key script, with the invariants of a run checked after each one.
//
// Input layout: byte 0 = length L of the starting file (255: no file), then L bytes
// of file, then one byte choosing a drive fault, then the key script. Key bytes 0xF0
// to 0xF7 are special: Ctrl+Left, a hold (the keys after it are pressed after the
// next prompt appears), Ctrl+Break, an extended key (scan code in the next byte),
// Escape, Enter, Backspace, F1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/ConfigFile.h"
#include "main/ExitStatus.h"
#include "main/RunSequence.h"
#include "tests/doubles/ConfigFiles.h"
#include "tests/doubles/TestRig.h"

using namespace zr;
using namespace zr::test;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool readsBackWhole(const ConfigRecord& record) {
    for (const auto& entry : record.entries)
        if (entry.find('\0') != std::string::npos || entry.find('\x1a') != std::string::npos) return false;
    return true;
}

ConfigRecord readBack(const std::string& bytes) {
    MemoryDrives drives;
    drives.put('A', "ZR.CNF", bytes);
    FileTable files(drives);
    ConfigRecord record;
    configfile::openForReading(files, "A:ZR.CNF");
    configfile::readEntries(files, record);
    configfile::close(files);
    return record;
}

void injectFault(MemoryDrives& drives, std::uint8_t choice) {
    static constexpr MemoryDrives::Call kCalls[] = {MemoryDrives::Call::Open, MemoryDrives::Call::Create,
                                                    MemoryDrives::Call::Read, MemoryDrives::Call::Write,
                                                    MemoryDrives::Call::Commit};
    static constexpr DriveFault kFaults[] = {DriveFault::NoSuchFile, DriveFault::NotReady,
                                             DriveFault::WriteProtected, DriveFault::NoFreeEntry,
                                             DriveFault::DiskFull, DriveFault::DeviceError};
    if (choice < 128) return;  // half the runs have no fault
    choice = static_cast<std::uint8_t>(choice - 128);
    drives.failNext(kCalls[choice % 5], kFaults[(choice / 5) % 6], 1 + (choice / 30) % 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::size_t at = 0;
    const std::size_t fileLength = data[at++];
    TestRig rig;
    std::optional<std::string> before;
    if (fileLength != 255) {
        if (at + fileLength > size) return 0;
        before = std::string(reinterpret_cast<const char*>(data + at), fileLength);
        rig.drives.put('A', "ZR.CNF", *before);
        at += fileLength;
    }
    if (at < size) injectFault(rig.drives, data[at++]);
    rig.programs.files["ZR.EXE"] = "./ZR.EXE";

    rig.keys.hold().type("a");  // the data drive, so that every session loads
    for (; at < size; ++at) {
        const std::uint8_t b = data[at];
        switch (b) {
        case 0xF0: rig.keys.ctrlLeft(); break;
        case 0xF1: rig.keys.hold(); break;
        case 0xF2: rig.keys.ctrlBreak(); break;
        case 0xF3:
            if (at + 1 < size) rig.keys.extended(data[++at]);
            break;
        case 0xF4: rig.keys.escape(); break;
        case 0xF5: rig.keys.enter(); break;
        case 0xF6: rig.keys.backspace(); break;
        case 0xF7: rig.keys.functionKey(1); break;
        default: rig.keys.key(b); break;
        }
    }

    int status = -1;
    try {
        status = runUtility(rig.run);
    } catch (const ScriptExhausted&) {
    }

    // The cursor stays on the screen.
    check(rig.display.cursorRow() >= 1 && rig.display.cursorRow() <= 25);
    check(rig.display.cursorColumn() >= 1 && rig.display.cursorColumn() <= 80);
    // The file is untouched, or exactly one record that reads back as the record.
    const auto after = rig.drives.file('A', "ZR.CNF");
    if (after != before) {
        check(after.has_value() && *after == configFileOf(rig.run.state.record.entries));
        if (readsBackWhole(rig.run.state.record)) check(readBack(*after) == rig.run.state.record);
    }
    check(rig.drives.openReplacements() == 0 || status == -1);
    // No session ends with a failure that no handler took; the only quiet end is a
    // missing ZR.EXE, and it is always there.
    check(status != kExitUnhandledFailure && status != kExitMainProgramNotStarted && status != kExitSavedNoMainProgram);
    // With the drive chosen, the run ends by starting ZR.EXE or by the report.
    if (status == 0) check(rig.programs.started.size() == 1);
    // The main program starts only at the end of a run that did not fail to save.
    if (!rig.programs.started.empty()) check(status == 0);
    if (status == kExitSaveFailed) check(rig.programs.started.empty());
    if (status != -1) check(rig.display.handBacks() >= 1);
    return 0;
}
