#include "tests/e2e/ConfigRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace zr::e2e {

namespace {

constexpr std::size_t kRecordBytes = 128;

}  // namespace

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string hexOf(const std::string& bytes) {
    std::string text;
    char pair[4];
    for (unsigned char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02X ", c);
        text += pair;
    }
    return text;
}

std::vector<std::string> namesIn(const fs::path& directory) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

ConfigRun::ConfigRun() : ConfigRun(Options{}) {}

ConfigRun::ConfigRun(Options options) : options_(std::move(options)) {
    std::string pattern = (fs::temp_directory_path() / "zr-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = "no scratch directory";
        return;
    }
    root_ = pattern;
    driveB_ = root_ / "drive-b";
    record_ = root_ / "record";
    fs::create_directories(driveB_);
    fs::create_directories(record_);
    fs::create_directories(spare());

    TmuxSession::Options session;
    session.term = options_.term;
    session.alternateScreen = options_.alternateScreen;
    session.environment = {{"ZR_DRIVE_B", driveB_.string()}};
    session.environment.insert(session.environment.end(), options_.environment.begin(), options_.environment.end());
    session.programPrelude = options_.programPrelude;
    session.jobControl = options_.jobControl;
    session_ = std::make_unique<TmuxSession>(session);
}

ConfigRun::~ConfigRun() {
    session_.reset();
    if (!root_.empty()) {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
}

bool ConfigRun::start() {
    if (!session_) return false;
    if (options_.driveBFile) writeBytes(configFile(), *options_.driveBFile);
    if (options_.standIn) {
        // Records the modes first and that it ran last, then ends as a main program
        // that has done its work.
        const fs::path program = session_->workDirectory() / "ZR.EXE";
        const std::string modes = shellQuoted((record_ / "modes").string());
        std::ofstream(program) << "#!/bin/sh\n"
                               << "stty -g > " << modes << "\n"
                               << "grep SigIgn /proc/$$/status > " << shellQuoted((record_ / "ignored").string())
                               << "\n"
                               << "echo ran > " << shellQuoted((record_ / "ran").string()) << "\n"
                               << "exit 0\n";
        fs::permissions(program,
                        options_.standInExecutable ? fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read
                                                   : fs::perms::owner_read | fs::perms::owner_write);
    }
    if (!session_->start()) {
        error_ = session_->lastError();
        return false;
    }
    return true;
}

bool ConfigRun::readingWith(int n, int c, const std::string& text, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        if (!session_->waitForTextAt(n, c, text, left)) return false;
        if (session_->waitUntilReading(100ms) && session_->waitForTextAt(n, c, text, 0ms)) return true;
        if (!session_->running()) return false;
    }
}

bool ConfigRun::chooseDrive(const std::string& key) {
    if (!readingWith(10, 20, kDrivePrompt)) return false;
    session_->sendKeys({key});
    return true;
}

bool ConfigRun::atField(int n, std::chrono::milliseconds deadline) {
    const FieldPosition at = kFieldPositions[static_cast<std::size_t>(n - 1)];
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        const PaneState pane = session_->paneState();
        if (pane.cursorVisible && pane.cursorRow == at.row && pane.cursorColumn == at.column &&
            session_->waitUntilReading(0ms)) {
            // Still there once the program reads: not a step on its way elsewhere.
            const PaneState again = session_->paneState();
            if (again.cursorRow == at.row && again.cursorColumn == at.column) return true;
        }
        if (!session_->running() || std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(5ms);
    }
}

bool ConfigRun::atQuestion(std::chrono::milliseconds deadline) {
    // The question may still stand on row 23 from an earlier pass (after Ctrl+Left):
    // it is asked when the cursor stands right after it.
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !readingWith(23, 1, kQuestion, left)) return false;
        const PaneState pane = session_->paneState();
        if (pane.cursorRow == 23 && pane.cursorColumn == static_cast<int>(kQuestion.size()) + 1) return true;
        std::this_thread::sleep_for(5ms);
    }
}

bool ConfigRun::mainProgramRan() const { return trimRight(readBytes(record_ / "ran")) == "ran"; }

std::string ConfigRun::mainProgramModes() const { return trimRight(readBytes(record_ / "modes")); }

bool ConfigRun::mainProgramIgnored(int signal) const {
    // "SigIgn:\t<hex mask>", bit n - 1 for signal n.
    const std::string line = readBytes(record_ / "ignored");
    const auto tab = line.find('\t');
    if (tab == std::string::npos) return false;
    const unsigned long long mask = std::strtoull(line.c_str() + tab + 1, nullptr, 16);
    return (mask >> (signal - 1)) & 1u;
}

}  // namespace zr::e2e
