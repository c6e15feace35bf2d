#pragma once
// One run of the program in tmux as a user makes it, from the drive prompt to its
// end: the current directory is a scratch directory that holds a stand-in ZR.EXE
// (a shell script that records that it ran and the terminal modes it found), drive
// B (ZR_DRIVE_B) is another scratch directory, and the test can put a ZR.CNF there
// first. Waiting for a prompt means waiting until the program reads the keyboard,
// so that a key sent then is not one of the keys typed ahead that a prompt throws
// away.
#include <gtest/gtest.h>

#include "config/Entries.h"
#include "tests/doubles/ConfigFiles.h"
#include "tests/doubles/KeyScript.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/TmuxSession.h"

namespace zr::e2e {

namespace fs = std::filesystem;

// Skips the test where tmux is missing; fails it where the program is not named.
#define ZR_REQUIRE_TMUX()                                                                        \
    do {                                                                                         \
        if (!::zr::e2e::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";                \
        ASSERT_FALSE(::zr::e2e::TmuxSession::binary().empty()) << "ZRCONFIG_BINARY is not set"; \
    } while (0)

inline const std::string kDrivePrompt = "ENTER DATA DISK DRIVE LETTER (A,B,C,D)";
inline const std::string kInvalidDrive = "INVALID DRIVE LETTER, TRY AGAIN";
inline const std::string kHeader = "KESTRAVOLINDRUM SYSTEM CONFIGURATION";
inline const std::string kUsingDefaults = "USING DEFAULT CONFIGURATION";
inline const std::string kQuestion = "Is change Correct(Y/N)";
inline const std::string kLoadingMainProgram = " LOADING MAIN PROGRAM  Please wait...";
inline const std::string kPressAnyKey = "Press any key to continue";
inline const std::string kSizeNotice = "Please resize the terminal to 80x25";

// The eight entries of a configuration and the 128 bytes of its file.
using test::Entries;
using test::configFileOf;

std::string readBytes(const fs::path& path);
void writeBytes(const fs::path& path, const std::string& bytes);
// Bytes as hex pairs, for failure messages.
std::string hexOf(const std::string& bytes);
// The names in a directory, sorted.
std::vector<std::string> namesIn(const fs::path& directory);

// Where each of the eight fields is edited (row, column; 1-based).
struct FieldPosition {
    int row;
    int column;
};
inline constexpr std::array<FieldPosition, kEntries.size()> kFieldPositions = {
    {{11, 33}, {12, 33}, {13, 33}, {14, 33}, {20, 25}, {21, 25}, {20, 62}, {21, 62}}};

class ConfigRun {
public:
    struct Options {
        std::string term;                  // empty: the harness's choice
        bool standIn = true;               // ZR.EXE in the current directory
        bool standInExecutable = true;     // with its execute permission
        bool alternateScreen = true;       // see TmuxSession::Options
        std::optional<std::string> driveBFile;  // the bytes of an existing B:ZR.CNF
        std::vector<std::pair<std::string, std::string>> environment;  // further settings of the run
        std::string programPrelude;        // see TmuxSession::Options
        bool jobControl = false;           // see TmuxSession::Options
    };

    ConfigRun();
    explicit ConfigRun(Options options);
    ~ConfigRun();
    ConfigRun(const ConfigRun&) = delete;
    ConfigRun& operator=(const ConfigRun&) = delete;

    // Prepares the directories and starts the program. False (with a reason in
    // lastError()) when that failed.
    bool start();
    const std::string& lastError() const { return error_; }

    TmuxSession& session() { return *session_; }
    const fs::path& driveB() const { return driveB_; }
    fs::path configFile() const { return driveB_ / "ZR.CNF"; }
    // A scratch directory of the test's own, beside drive B.
    fs::path spare() const { return root_ / "spare"; }

    // Waits for the drive prompt and types the letter when the program reads.
    bool chooseDrive(const std::string& key = "b");
    // Waits until field n (1 to 8) is being edited afresh: the cursor stands at its
    // start and the program reads the keyboard.
    bool atField(int n, std::chrono::milliseconds deadline = 5s);
    // Waits until the question is asked: it stands on row 23 with the cursor after
    // it, and the program reads its answer.
    bool atQuestion(std::chrono::milliseconds deadline = 5s);
    // Waits until the program reads the keyboard while the text stands at row n,
    // column c: a prompt that throws away the keys typed ahead is ready for a key.
    bool readingWith(int n, int c, const std::string& text, std::chrono::milliseconds deadline = 5s);
    // Types a key script (tests/doubles/KeyScript.h: characters, [Enter], [Esc],
    // [BS]) as the bytes a terminal sends (send-keys -l).
    void type(const std::string& script) { session_->sendText(test::terminalBytes(script)); }

    // Whether the stand-in ZR.EXE ran, the terminal modes it found, and whether it
    // was started with the signal ignored.
    bool mainProgramRan() const;
    std::string mainProgramModes() const;
    bool mainProgramIgnored(int signal) const;

private:
    Options options_;
    fs::path root_;
    fs::path driveB_;
    fs::path record_;
    std::unique_ptr<TmuxSession> session_;
    std::string error_;
};

}  // namespace zr::e2e
