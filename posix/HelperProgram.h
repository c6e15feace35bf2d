#pragma once
// The package's helper programs (zrconfig-print renders and sends print jobs, so
// that this program links neither cairo nor CUPS): found beside the running
// program, else in the package's library directory next to its bin/, and run as a
// child with posix_spawn (no shell), its standard input /dev/null and its standard
// output and error collected as lines.
#include <optional>
#include <string>
#include <vector>

#include "host/PrintHelper.h"

namespace zr {

inline constexpr const char* kPrintHelper = "zrconfig-print";

// The helper's file: <programDirectory>/<name>, else
// <programDirectory>/../lib/zrconfig/<name>, whichever is an executable file first.
std::optional<std::string> findHelper(const std::string& name, const std::string& programDirectory);

// A file of the package that is no program (the resident printer program for
// DOS): <programDirectory>/<name>, else <programDirectory>/../lib/zrconfig/<name>,
// whichever is a regular file first.
std::optional<std::string> findPackageFile(const std::string& name, const std::string& programDirectory);

// A package file that was found, as it is used: by its plain path, where that
// passes the rule of posix/PrivatePlace.h (packageFileProblem); else why not, in
// one line ("zrconfig-print in /opt/z/bin is not used: /opt/z/bin may be written
// by others").
struct UsableFile {
    std::string path{};
    std::string failure{};
};
UsableFile usablePackageFile(const std::string& name, const std::string& found);

// The directory of the running program's file (/proc/self/exe), or nothing when
// the system does not say.
std::optional<std::string> runningProgramDirectory();

// A run's lines keep at most kMostHelperOutput bytes of what the helper wrote;
// the rest is read and dropped.
inline constexpr std::size_t kMostHelperOutput = 1 << 20;

// Runs the program with the arguments (argv[0] is the program's name) in this
// process's environment and waits for it to end.
HelperRun runHelper(const std::string& path, const std::vector<std::string>& arguments);

// Finds the helper `name` for the running program and runs it.
HelperRun runPackageHelper(const std::string& name, const std::vector<std::string>& arguments);

// The package's print helper, for the commands that render and print jobs.
class PackagePrintHelper : public PrintHelper {
public:
    HelperRun run(const std::vector<std::string>& arguments) override { return runPackageHelper(kPrintHelper, arguments); }
};

}  // namespace zr
