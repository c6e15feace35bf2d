// Terminal bytes through the key decoder, delivered in different reads: all in one,
// one byte at a time, and in chunks of random lengths. Whatever the bytes, the keys
// must not depend on how they were split, nothing may be held back once the wait
// for more is over, and no key may be a code 0 without a scan code (which the
// console would take for an ordinary byte 0).
//
// The first input byte chooses the decoder: bit 0 UTF-8 input, bit 1 the sequences
// of a terminal description (rxvt's and the Linux console's own forms), bit 2 a
// Linux console that reports Ctrl held. The second seeds the chunk lengths.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/KeyDecoder.h"

namespace {

using zr::Key;
using zr::KeyDecoder;
using zr::TermKey;

void check(bool holds) {
    if (!holds) std::abort();
}

KeyDecoder makeDecoder(std::uint8_t options) {
    KeyDecoder decoder((options & 1) != 0);
    if (options & 2) {
        decoder.addSequence("\x1bOd", TermKey::Left, zr::modifier::kCtrl);
        decoder.addSequence("\x1b[7~", TermKey::Home);
        decoder.addSequence("\x1b[[A", TermKey::F1);
        decoder.addSequence("\x1b\t", TermKey::Tab, zr::modifier::kShift);
        decoder.addSequence("\x7f", TermKey::Backspace);
        decoder.addSequence("\x1bOM", TermKey::Enter);
    }
    if (options & 4) decoder.setModifierProbe([] { return zr::modifier::kCtrl; });
    return decoder;
}

std::vector<Key> decode(std::uint8_t options, std::string_view bytes, const std::vector<std::size_t>& chunks) {
    KeyDecoder decoder = makeDecoder(options);
    std::vector<Key> keys;
    std::size_t at = 0;
    for (std::size_t length : chunks) {
        if (at >= bytes.size()) break;
        decoder.feed(bytes.substr(at, length), keys);
        at += length;
    }
    if (at < bytes.size()) decoder.feed(bytes.substr(at), keys);
    decoder.expire(keys);
    check(!decoder.pending());
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t options = data[0];
    std::uint32_t state = data[1] * 2654435761u + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::vector<Key> whole = decode(options, bytes, {});
    for (const Key& key : whole) check(key.code != 0 || key.scan != 0);

    const std::vector<std::size_t> single(bytes.size(), 1);
    check(decode(options, bytes, single) == whole);

    std::vector<std::size_t> chunks;
    for (std::size_t total = 0; total < bytes.size();) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const std::size_t length = 1 + state % 40;
        chunks.push_back(length);
        total += length;
    }
    check(decode(options, bytes, chunks) == whole);
    return 0;
}
