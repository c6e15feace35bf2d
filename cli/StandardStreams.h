#pragma once
// Standard output and standard error as the streams the commands write to, made
// only when a command runs. The standard streams of <iostream> are set up at the
// start of every run of the program that includes them, and that start-up (the
// eight standard streams and their locale) would cost the run on the screen memory
// it never uses; these are made on the C library's files instead.
#include <cstdio>
#include <ostream>
#include <streambuf>

namespace zr {

class FileStreamBuffer : public std::streambuf {
public:
    explicit FileStreamBuffer(std::FILE* file) : file_(file) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

private:
    std::FILE* file_;
};

// A stream that writes to the file; a failed write or flush makes it bad.
class FileStream : public std::ostream {
public:
    explicit FileStream(std::FILE* file) : std::ostream(nullptr), buffer_(file) { rdbuf(&buffer_); }

private:
    FileStreamBuffer buffer_;
};

}  // namespace zr
