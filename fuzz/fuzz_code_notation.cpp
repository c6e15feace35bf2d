// Printer codes as written on the command line. Arbitrary text read as codes: what
// is accepted holds none of the codes ZR.CNF cannot keep and no more than allowed,
// what is refused says why; and the accepted codes, written in the names notation,
// read back to the same codes. The same for arbitrary codes the file can keep.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/CodeNames.h"
#include "config/CodeReader.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

bool keptByTheFile(char c) { return c != 0 && c != 10 && c != 13 && c != 26; }

void checkRoundTrip(const zr::Bytes& codes) {
    const zr::CodesRead again = zr::readCodes(zr::codeNames(codes), codes.size());
    check(again.failure.empty());
    check(again.codes == codes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte is the limit; the rest is the text, and as codes the ones the
    // file keeps.
    const std::size_t mostCodes = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const zr::CodesRead read = zr::readCodes(text, mostCodes);
    if (read.failure.empty()) {
        check(read.codes.size() <= mostCodes);
        for (char c : read.codes) check(keptByTheFile(c));
        checkRoundTrip(read.codes);
    } else {
        check(read.codes.empty());
        check(read.failure.find('\n') == std::string::npos);
    }

    zr::Bytes codes;
    for (char c : text)
        if (keptByTheFile(c)) codes.push_back(c);
    checkRoundTrip(codes);
    return 0;
}
