#include "print/pdf/Deflate.h"

#include <zlib.h>

#include <new>
#include <string>

namespace zr::pdf {

// Level 1 compresses text pages to a fifth of their size at several times the
// speed of the default level.
constexpr int kLevel = 1;

struct Deflate::State {
    z_stream stream{};
    std::string output;
};

Deflate::Deflate() : state_(std::make_unique<State>()) {
    if (deflateInit(&state_->stream, kLevel) != Z_OK) throw std::bad_alloc();
}

Deflate::~Deflate() { deflateEnd(&state_->stream); }

std::string_view Deflate::operator()(std::string_view data) {
    z_stream& stream = state_->stream;
    std::string& output = state_->output;
    deflateReset(&stream);
    output.resize(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    // deflateBound leaves room for the whole of it in one call.
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::bad_alloc();
    return std::string_view(output.data(), stream.total_out);
}

}  // namespace zr::pdf
