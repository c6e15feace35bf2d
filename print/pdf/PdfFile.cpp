/*
 * Gathers the file's bytes in a buffer, hands them to the sink in blocks and notes where each
 * object starts. Numbers come from newObject() and may be referred to before their object is
 * written. finish() comes last, turning the noted offsets into the cross-reference table, so each
 * of them has to be set by then.
 */
#include "print/pdf/PdfFile.h"

#include <cstdio>

namespace zr::pdf {

namespace {

// Written out whenever the buffer holds this much.
constexpr std::size_t kBlock = 1 << 16;

}  // namespace

PdfFile::PdfFile(Sink sink) : sink_(std::move(sink)) {
    buffer_.reserve(2 * kBlock);
    // The second line's bytes above 127 tell transfer programs the file is binary.
    put("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
}

int PdfFile::newObject() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size() - 1);
}

void PdfFile::begin(int number) {
    // An offset counts from the file's start: bytes already flushed plus those waiting. at()
    // throws for a number beyond those given out.
    offsets_.at(static_cast<std::size_t>(number)) = written_ + buffer_.size();
    put(std::to_string(number));
    put(" 0 obj\n");
}

void PdfFile::write(int number, std::string_view value) {
    begin(number);
    put(value);
    put("\nendobj\n");
}

void PdfFile::writeStream(int number, std::string_view entries, std::string_view data) {
    // Compressed first, because /Length stands ahead of the data.
    const std::string_view compressed = deflate_(data);
    begin(number);
    put("<< /Length ");
    put(std::to_string(compressed.size()));
    put(" /Filter /FlateDecode ");
    put(entries);
    put(" >>\nstream\n");
    put(compressed);
    put("\nendstream\nendobj\n");
}

bool PdfFile::finish(int catalog, int info) {
    const std::uint64_t table = written_ + buffer_.size();
    put("xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n");
    char entry[32];
    for (std::size_t number = 1; number < offsets_.size(); ++number) {
        // Readers find entries by position, so each is exactly 20 bytes, the space before the
        // newline included.
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offsets_[number]));
        put(entry);
    }
    put("trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " + std::to_string(catalog) + " 0 R /Info " +
        std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n");
    flush();
    return !failed_;
}

void PdfFile::put(std::string_view bytes) {
    buffer_ += bytes;
    if (buffer_.size() >= kBlock) flush();
}

void PdfFile::flush() {
    if (!failed_ && !buffer_.empty()) failed_ = !sink_(buffer_);
    // Counted even after a failure, when bytes are dropped and the sink is no longer called.
    written_ += buffer_.size();
    buffer_.clear();
}

}  // namespace zr::pdf
