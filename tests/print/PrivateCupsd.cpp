#include "tests/print/PrivateCupsd.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "tests/print/PrintRig.h"

extern char** environ;

namespace zr::test {

namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kLpadmin = "/usr/sbin/lpadmin";
constexpr const char* kReject = "/usr/sbin/cupsreject";
constexpr auto kStartTime = std::chrono::seconds(20);

// A PostScript printer description that takes PDF and raw jobs as they are, each
// through the pass-through filter.
std::string passThroughPpd(const fs::path& filter) {
    const std::string f = filter.string();
    return "*PPD-Adobe: \"4.3\"\n"
           "*FormatVersion: \"4.3\"\n"
           "*FileVersion: \"1.0\"\n"
           "*LanguageVersion: English\n"
           "*LanguageEncoding: ISOLatin1\n"
           "*PCFileName: \"PASSTHRU.PPD\"\n"
           "*Manufacturer: \"Test\"\n"
           "*Product: \"(Pass-through)\"\n"
           "*ModelName: \"Pass-through\"\n"
           "*ShortNickName: \"Pass-through\"\n"
           "*NickName: \"Pass-through\"\n"
           "*PSVersion: \"(3010.000) 0\"\n"
           "*LanguageLevel: \"3\"\n"
           "*ColorDevice: False\n"
           "*DefaultColorSpace: Gray\n"
           "*FileSystem: False\n"
           "*Throughput: \"1\"\n"
           "*cupsFilter: \"application/vnd.cups-raw 0 " + f + "\"\n"
           "*cupsFilter: \"application/pdf 0 " + f + "\"\n"
           "*OpenUI *PageSize/Media Size: PickOne\n"
           "*OrderDependency: 10 AnySetup *PageSize\n"
           "*DefaultPageSize: A4\n"
           "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
           "*CloseUI: *PageSize\n"
           "*DefaultImageableArea: A4\n"
           "*ImageableArea A4/A4: \"0 0 595 842\"\n"
           "*DefaultPaperDimension: A4\n"
           "*PaperDimension A4/A4: \"595 842\"\n";
}

}  // namespace

std::optional<std::string> PrivateCupsd::missing() {
    for (const char* program : {kCupsd, kLpadmin, kReject})
        if (::access(program, X_OK) != 0)
            return std::string(program) + " is not installed (Debian's packages cups and cups-client)";
    return std::nullopt;
}

bool PrivateCupsd::start(const fs::path& base, std::string& error) {
    base_ = base;
    for (const char* sub : {"", "/root", "/root/ppd", "/spool", "/tmp", "/cache", "/state", "/log", "/out"}) {
        fs::create_directories(base.string() + sub);
        ::chmod((base.string() + sub).c_str(), 0755);
    }
    const std::string b = base.string();
    writeBytes(base / "cupsd.conf", "Listen " + server() +
                                        "\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                        "DefaultEncryption Never\n"
                                        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                        "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                                        "  </Limit>\n</Policy>\n");
    writeBytes(base / "cups-files.conf", "ServerRoot " + b + "/root\nRequestRoot " + b + "/spool\nTempDir " + b +
                                             "/tmp\nCacheDir " + b + "/cache\nStateDir " + b + "/state\nErrorLog " +
                                             b + "/log/error_log\nAccessLog " + b + "/log/access_log\nPageLog " + b +
                                             "/log/page_log\nFileDevice Yes\n" +
                                             (::geteuid() == 0 ? "SystemGroup root\n" : ""));
    writeBytes(base / "passthrough", "#!/bin/sh\nexec cat ${6:+\"$6\"}\n");
    ::chmod((base / "passthrough").c_str(), 0755);
    writeBytes(base / "passthrough.ppd", passThroughPpd(base / "passthrough"));

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, (base / "log" / "cupsd.out").c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string conf = (base / "cupsd.conf").string();
    const std::string files = (base / "cups-files.conf").string();
    std::vector<std::string> arguments{"cupsd", "-f", "-c", conf, "-s", files};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int failed = ::posix_spawn(&pid_, kCupsd, &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        pid_ = -1;
        error = std::string("cannot start cupsd: ") + std::strerror(failed);
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kStartTime;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error = "cupsd ended at its start:\n" + log();
            return false;
        }
        // lpstat -r ends with 0 also when nothing answered ("scheduler is not
        // running"), and the socket is there before cupsd listens on it: the
        // scheduler is up once it has answered (in lpstat's own words, unlocalized).
        if (fs::exists(server())) {
            const HelperRun run =
                runWithEnvironment({"/usr/bin/lpstat", "-r"}, {{"CUPS_SERVER", server()}, {"LC_ALL", "C"}});
            if (run.status == 0 && run.lines == std::vector<std::string>{"scheduler is running"}) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error = "cupsd did not answer on " + server() + ":\n" + log();
    return false;
}

PrivateCupsd::~PrivateCupsd() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

bool PrivateCupsd::admin(const std::vector<std::string>& command, std::string& error) {
    const HelperRun run = runWithEnvironment(command, {{"CUPS_SERVER", server()}, {"HOME", base_.string()}});
    if (run.ran && run.status == 0) return true;
    error = command[0] + " failed (" + std::to_string(run.status) + "): " + run.failure;
    for (const std::string& line : run.lines) error += "\n" + line;
    return false;
}

bool PrivateCupsd::addQueue(const std::string& name, const fs::path& device, bool accepting, std::string& error) {
    return admin({kLpadmin, "-p", name, "-v", "file://" + device.string(), "-P", (base_ / "passthrough.ppd").string(),
                  "-E"},
                 error) &&
           (accepting || admin({kReject, name}, error));
}

bool PrivateCupsd::setDefault(const std::string& name, std::string& error) {
    return admin({kLpadmin, "-d", name}, error);
}

std::string PrivateCupsd::log() const {
    return readBytes(base_ / "log" / "cupsd.out") + readBytes(base_ / "log" / "error_log");
}

}  // namespace zr::test
