#include "tests/doubles/MemoryDrives.h"

#include <algorithm>
#include <cstring>

#include "text/AsciiCase.h"

namespace zr::test {

namespace {

class MemoryReader : public RecordReader {
public:
    MemoryReader(MemoryDrives& drives, char drive, std::string name)
        : drives_(drives), drive_(drive), name_(std::move(name)) {}
    std::size_t readRecord(std::uint32_t n, std::uint8_t* buffer) override {
        drives_.log("read " + std::to_string(n));
        drives_.check(MemoryDrives::Call::Read, drive_);
        const std::string content = drives_.readContent(drive_, name_);
        std::size_t start = static_cast<std::size_t>(n) * kRecordSize;
        if (start >= content.size()) return 0;
        std::size_t count = std::min(kRecordSize, content.size() - start);
        std::memcpy(buffer, content.data() + start, count);
        return count;
    }
    void close() noexcept override { drives_.log("close"); }

private:
    MemoryDrives& drives_;
    char drive_;
    std::string name_;
};

class MemoryWriter : public RecordWriter {
public:
    MemoryWriter(MemoryDrives& drives, char drive, std::string name)
        : drives_(drives), drive_(drive), name_(std::move(name)) {}
    ~MemoryWriter() override {
        if (!ended_) abandon();
    }
    void writeRecord(std::uint32_t n, const std::uint8_t* buffer) override {
        drives_.log("write " + std::to_string(n));
        drives_.check(MemoryDrives::Call::Write, drive_);
        std::size_t start = static_cast<std::size_t>(n) * kRecordSize;
        if (content_.size() < start + kRecordSize) content_.resize(start + kRecordSize, '\0');
        std::memcpy(content_.data() + start, buffer, kRecordSize);
    }
    void commit() override {
        drives_.log("commit");
        drives_.check(MemoryDrives::Call::Commit, drive_);
        drives_.install(drive_, name_, content_);
        end();
    }
    void abandon() noexcept override {
        drives_.log("abandon");
        end();
    }

private:
    void end() {
        if (!ended_) drives_.replacementEnded();
        ended_ = true;
    }
    MemoryDrives& drives_;
    char drive_;
    std::string name_;
    std::string content_;
    bool ended_ = false;
};

}  // namespace

std::string MemoryDrives::key(char drive, const std::string& name) {
    return std::string(1, ascii::upper(drive)) + ":" + ascii::upper(name);
}

void MemoryDrives::put(char drive, const std::string& name, const std::string& content) {
    files_[key(drive, name)] = content;
}

std::optional<std::string> MemoryDrives::file(char drive, const std::string& name) const {
    auto it = files_.find(key(drive, name));
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

void MemoryDrives::erase(char drive, const std::string& name) { files_.erase(key(drive, name)); }

void MemoryDrives::setMissing(char drive, bool missing) {
    if (missing)
        missing_.insert(drive);
    else
        missing_.erase(drive);
}

void MemoryDrives::failNext(Call call, DriveFault fault, int times, int skip, std::string notice) {
    faults_.push_back({call, fault, times, skip, std::move(notice)});
}

int MemoryDrives::count(const std::string& callPrefix) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) {
        return c.compare(0, callPrefix.size(), callPrefix) == 0;
    }));
}

void MemoryDrives::check(Call call, char drive) {
    if (missing_.count(drive)) throw DriveError(DriveFault::NotReady, "drive missing");
    for (auto& f : faults_) {
        if (f.call != call || f.times <= 0) continue;
        if (f.skip > 0) {
            --f.skip;
            continue;
        }
        --f.times;
        throw DriveError(f.fault, "injected fault", f.notice);
    }
}

void MemoryDrives::install(char drive, const std::string& name, const std::string& content) {
    files_[key(drive, name)] = content;
}

std::string MemoryDrives::readContent(char drive, const std::string& name) const {
    auto it = files_.find(key(drive, name));
    return it == files_.end() ? std::string() : it->second;
}

std::unique_ptr<RecordReader> MemoryDrives::openExisting(char drive, const std::string& name) {
    log(std::string("open ") + key(drive, name));
    check(Call::Open, drive);
    if (!files_.count(key(drive, name))) throw DriveError(DriveFault::NoSuchFile, "no such file");
    return std::make_unique<MemoryReader>(*this, drive, name);
}

std::unique_ptr<RecordWriter> MemoryDrives::createReplacement(char drive, const std::string& name) {
    log(std::string("create ") + key(drive, name));
    check(Call::Create, drive);
    ++openReplacements_;
    return std::make_unique<MemoryWriter>(*this, drive, name);
}

}  // namespace zr::test
