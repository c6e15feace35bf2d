#pragma once
// Bytes compressed with zlib's deflate, as a PDF stream's FlateDecode filter reads
// them. One compressor serves every stream of a document: its state and its output
// buffer are made once and reused.
#include <memory>
#include <string_view>

namespace zr::pdf {

class Deflate {
public:
    Deflate();
    ~Deflate();
    Deflate(const Deflate&) = delete;
    Deflate& operator=(const Deflate&) = delete;

    // The compressed bytes, valid until the next call.
    std::string_view operator()(std::string_view data);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace zr::pdf
