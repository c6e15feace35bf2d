#pragma once
// An in-memory drive set: each file is a byte string, keyed by drive letter and
// upper-case name. Faults can be injected per call, and drives can be missing.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/DriveSet.h"

namespace zr::test {

class MemoryDrives : public DriveSet {
public:
    enum class Call { Open, Create, Read, Write, Commit };

    void put(char drive, const std::string& name, const std::string& content);
    std::optional<std::string> file(char drive, const std::string& name) const;
    void erase(char drive, const std::string& name);
    // A missing drive answers every call with NotReady.
    void setMissing(char drive, bool missing = true);

    // The next `times` calls of that kind fail with the fault (after `skip` calls of
    // that kind have succeeded), and with what the host would say beyond it.
    void failNext(Call call, DriveFault fault, int times = 1, int skip = 0, std::string notice = {});
    void failAlways(Call call, DriveFault fault) { failNext(call, fault, 1 << 30); }
    void clearFaults() { faults_.clear(); }

    // Every call made, in order, as "open A:ZR.CNF", "read 0", "write 0",
    // "commit", "abandon", "create A:ZR.CNF", "close".
    const std::vector<std::string>& calls() const { return calls_; }
    int count(const std::string& callPrefix) const;
    // Replacements created and neither committed nor abandoned.
    int openReplacements() const { return openReplacements_; }

    std::unique_ptr<RecordReader> openExisting(char drive, const std::string& name) override;
    std::unique_ptr<RecordWriter> createReplacement(char drive, const std::string& name) override;

    // Used by the reader and writer objects.
    void check(Call call, char drive);
    void log(const std::string& entry) { calls_.push_back(entry); }
    void install(char drive, const std::string& name, const std::string& content);
    void replacementEnded() { --openReplacements_; }
    std::string readContent(char drive, const std::string& name) const;

private:
    struct Fault {
        Call call;
        DriveFault fault;
        int times;
        int skip;
        std::string notice;
    };
    static std::string key(char drive, const std::string& name);
    std::map<std::string, std::string> files_;
    std::set<char> missing_;
    std::vector<Fault> faults_;
    std::vector<std::string> calls_;
    int openReplacements_ = 0;
};

}  // namespace zr::test
