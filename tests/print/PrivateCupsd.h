#pragma once
// A CUPS scheduler of the test's own: cupsd in the foreground in a private
// directory, with its own configuration, listening only on a socket in that
// directory (given to clients as CUPS_SERVER), no authentication, and file:
// devices allowed. Its queues print into files through a pass-through filter (a
// queue without a filter writes nothing to a file: device), so what reaches the
// file is the job's document as CUPS received it. Each job truncates its file.
// Never the system's scheduler or its queues.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zr::test {

class PrivateCupsd {
public:
    // Why cupsd cannot be had here (cupsd or lpadmin not installed), or nothing.
    static std::optional<std::string> missing();

    // Starts the scheduler in `base` (made here; mode 0755, since the filters run
    // as the user lp when the test runs as root); false with the reason.
    bool start(const std::filesystem::path& base, std::string& error);
    ~PrivateCupsd();

    // A queue printing into `device`, accepting jobs or not.
    bool addQueue(const std::string& name, const std::filesystem::path& device, bool accepting, std::string& error);
    bool setDefault(const std::string& name, std::string& error);

    std::string server() const { return (base_ / "cups.sock").string(); }
    // The scheduler's log, for a failure's message.
    std::string log() const;

private:
    bool admin(const std::vector<std::string>& command, std::string& error);

    std::filesystem::path base_;
    pid_t pid_ = -1;
};

}  // namespace zr::test
