#pragma once
// What a program file holds, told by its first bytes. Every .EXE begins with the
// DOS header (dossession/DosProgram.h); a Windows program carries the
// offset of its PE header at byte 60 of it, and the bytes "PE\0\0" there. An .EXE
// without a PE header is a DOS program (an old 16-bit Windows or OS/2 program also
// runs as the DOS program at its start, which says it needs that system).
#include <cstdint>
#include <functional>
#include <string>

namespace zr {

enum class ImageKind {
    None,     // no program: not a DOS header, or no file
    Windows,  // a PE program, started by Windows
    Dos,      // a DOS program, run by DOSBox
};

// Gives up to `count` bytes of the file from `offset` (fewer at its end).
using ReadAt = std::function<std::string(std::uint64_t offset, std::size_t count)>;

ImageKind imageKindOf(const ReadAt& readAt);

}  // namespace zr
