#include "tests/dos/DosBoxRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace zr::dos {

namespace {

bool isExecutable(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string hexByte(unsigned char c) {
    char text[4];
    std::snprintf(text, sizeof text, "%02x ", c);
    return text;
}

std::string hexAround(const std::string& bytes, std::size_t at) {
    const std::size_t from = at < 8 ? 0 : at - 8;
    std::string text;
    for (std::size_t i = from; i < bytes.size() && i < at + 8; ++i) text += hexByte(static_cast<unsigned char>(bytes[i]));
    return text;
}

}  // namespace

std::string dosboxProgram() {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path ? path : "/usr/bin:/bin");
    std::string directory;
    while (std::getline(directories, directory, ':')) {
        const std::string candidate = (directory.empty() ? std::string(".") : directory) + "/dosbox";
        if (isExecutable(candidate)) return candidate;
    }
    return {};
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> namesIn(const fs::path& directory) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string firstDifference(const std::string& expected, const std::string& actual) {
    const std::size_t common = std::min(expected.size(), actual.size());
    std::size_t at = 0;
    while (at < common && expected[at] == actual[at]) ++at;
    if (at == common && expected.size() == actual.size()) return {};
    return "sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size()) +
           ", first difference at byte " + std::to_string(at) + ": expected " + hexAround(expected, at) +
           "| actual " + hexAround(actual, at);
}

DosBoxRun::DosBoxRun() {
    std::string pattern = (fs::temp_directory_path() / "zr-dosbox-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
        return;
    }
    scratch_ = pattern;
    driveC_ = scratch_ / "c";
    spool_ = scratch_ / "spool";
    for (const fs::path& directory : {driveC_, spool_, scratch_ / "home"}) fs::create_directories(directory);
    fs::copy_file(ZR_TEST_RESIDENT_PRINTER, driveC_ / "ZRPRINT.COM");
    fs::copy_file(fs::path(ZR_TEST_DOS_DIRECTORY) / "PRTEST.EXE", driveC_ / "PRTEST.EXE");
}

DosBoxRun::~DosBoxRun() {
    if (pid_ > 0) kill();
    if (!scratch_.empty()) {
        std::error_code error;
        fs::remove_all(scratch_, error);
    }
}

void DosBoxRun::start(const std::vector<std::string>& lines) {
    ASSERT_EQ(pid_, -1) << "DOSBox runs already";
    const std::string program = dosboxProgram();
    ASSERT_FALSE(program.empty());
    std::string autoexec;
    if (!serial_.empty()) {
        autoexec += "[serial]\n";
        for (const std::string& line : serial_) autoexec += line + "\n";
    }
    autoexec += "[autoexec]\nmount c \"" + driveC_.string() + "\"\nmount s \"" + spool_.string() + "\"\nc:\n";
    for (const std::string& line : lines) autoexec += line + "\n";
    autoexec += "exit\n";
    const fs::path startup = scratch_ / "autoexec.conf";
    writeBytes(startup, autoexec);

    std::vector<std::string> words = {program, "-conf", ZR_TEST_DOSBOX_CONF, "-conf", startup.string()};
    std::vector<std::string> environment = {"HOME=" + (scratch_ / "home").string(), "SDL_VIDEODRIVER=dummy",
                                            "SDL_AUDIODRIVER=dummy"};
    if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string log = (scratch_ / "dosbox.log").string();

    pid_ = ::fork();
    ASSERT_GE(pid_, 0) << "fork failed";
    if (pid_ == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open("/dev/null", O_RDONLY);
        if (out < 0 || in < 0) ::_exit(126);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        if (::chdir(scratch_.c_str()) != 0) ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
}

std::optional<int> DosBoxRun::wait(std::chrono::seconds limit) {
    if (pid_ <= 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill();
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void DosBoxRun::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

std::string DosBoxRun::output() const { return readBytes(scratch_ / "dosbox.log"); }

}  // namespace zr::dos
