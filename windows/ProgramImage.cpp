/*
 * Tells Windows programs from DOS ones by following the offset in the DOS header to the PE
 * signature.
 */
#include "windows/ProgramImage.h"

#include "dossession/DosProgram.h"

namespace zr {

namespace {

constexpr std::size_t kDosHeaderSize = 64;
constexpr std::size_t kNewHeaderOffsetAt = 60;

// The caller makes sure four bytes are there; 80 00 00 00 (hex) gives 128.
std::uint32_t littleEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

ImageKind imageKindOf(const ReadAt& readAt) {
    const std::string header = readAt(0, kDosHeaderSize);
    if (!beginsAsDosProgram(header)) return ImageKind::None;
    // The offset fills bytes 60 to 63, so a shorter header cannot hold it.
    if (header.size() < kDosHeaderSize) return ImageKind::Dos;
    const std::uint32_t offset = littleEndian32(header, kNewHeaderOffsetAt);
    if (readAt(offset, 4) == std::string("PE\0\0", 4)) return ImageKind::Windows;
    return ImageKind::Dos;
}

}  // namespace zr
