#include "cli/StandardStreams.h"

ZR_PLACEMENT(commands);

namespace zr {

FileStreamBuffer::int_type FileStreamBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    return std::fputc(traits_type::to_char_type(c), file_) == EOF ? traits_type::eof() : c;
}

std::streamsize FileStreamBuffer::xsputn(const char* bytes, std::streamsize count) {
    // Nothing to write may come as no bytes at all (an empty string view), which
    // fwrite must not be given.
    if (count <= 0) return 0;
    return static_cast<std::streamsize>(std::fwrite(bytes, 1, static_cast<std::size_t>(count), file_));
}

int FileStreamBuffer::sync() { return std::fflush(file_) == 0 && !std::ferror(file_) ? 0 : -1; }

}  // namespace zr
