#pragma once
// A PDF file written front to back: objects by number as they are made, streams
// compressed (print/pdf/Deflate.h), then the cross-reference table and the
// trailer. The bytes go out through a sink in blocks as they are made, so that a
// document of any length takes no more memory than its largest object; once the
// sink fails, nothing more is written and the file is not complete.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "print/pdf/Deflate.h"

namespace zr::pdf {

class PdfFile {
public:
    // Takes the next bytes of the file; false when they could not be written.
    using Sink = std::function<bool(std::string_view bytes)>;

    explicit PdfFile(Sink sink);

    // The number of an object written now or later; every number is written
    // before finish().
    int newObject();
    // The object: a dictionary, an array or any other value.
    void write(int number, std::string_view value);
    // A stream of the data, compressed; `entries` are the dictionary's entries
    // beside its length and filter.
    void writeStream(int number, std::string_view entries, std::string_view data);
    // The cross-reference table and the trailer naming the catalog and the
    // information dictionary; false when any write failed.
    bool finish(int catalog, int info);
    bool failed() const { return failed_; }

private:
    void begin(int number);
    void put(std::string_view bytes);
    void flush();

    Sink sink_;
    std::string buffer_;
    std::uint64_t written_ = 0;  // bytes before the buffer's first
    std::vector<std::uint64_t> offsets_{0};  // of each object, by number
    Deflate deflate_;
    bool failed_ = false;
};

}  // namespace zr::pdf
