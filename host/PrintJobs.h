#pragma once
// Print jobs as the user finds them: one file of exactly the bytes a program sent
// its printer, in the print directory, named by when it was printed and numbered
// within the run: YYYY-MM-DD_HH-MM-SS_NNN.prn. The number has at least three
// digits, so that the names sort in the order the jobs were printed. A job file is
// never overwritten: where a name is taken, the next number is used.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace zr {

inline constexpr const char* kPrintJobExtension = ".prn";

// A time of day on the calendar, as the local clock shows it.
struct WallTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

inline std::string printJobFileName(const WallTime& t, int number) {
    char name[96];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d_%03d%s", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, number, kPrintJobExtension);
    return name;
}

// The settings that say where the print directory is, each as set (or not).
struct PrintDirectorySettings {
    std::optional<std::string> printDir{};     // ZR_PRINT_DIR
    std::optional<std::string> dataHome{};     // XDG_DATA_HOME
    std::optional<std::string> home{};         // HOME
};

// ZR_PRINT_DIR when set, else $XDG_DATA_HOME/zrconfig/print (an XDG_DATA_HOME that
// is empty or relative counts as unset), else ~/.local/share/zrconfig/print;
// nothing when not even HOME is set.
inline std::optional<std::string> printDirectory(const PrintDirectorySettings& settings) {
    if (settings.printDir && !settings.printDir->empty()) return *settings.printDir;
    if (settings.dataHome && !settings.dataHome->empty() && settings.dataHome->front() == '/')
        return *settings.dataHome + "/zrconfig/print";
    if (settings.home && !settings.home->empty()) return *settings.home + "/.local/share/zrconfig/print";
    return std::nullopt;
}

// A job stored, or why not.
struct StoredJob {
    bool stored = false;
    std::string path{};     // the job file
    std::string failure{};  // in one line, naming the directory or file
};

class PrintJobStore {
public:
    virtual ~PrintJobStore() = default;
    // Stores one job's bytes as a new file; the print directory is made when it is
    // first needed.
    virtual StoredJob store(std::string_view bytes) = 0;
};

}  // namespace zr
