// What a program file holds, by its first bytes: a Windows program, a DOS program
// or no program at all.
#include <gtest/gtest.h>

#include <string>

#include "windows/ProgramImage.h"

namespace zr {
namespace {

// A DOS header of 64 bytes whose word at 60 points to `offset`, then the bytes.
std::string withNewHeaderAt(std::uint32_t offset, const std::string& rest, const char* signature = "MZ") {
    std::string file(64, '\0');
    file[0] = signature[0];
    file[1] = signature[1];
    for (int i = 0; i < 4; ++i) file[60 + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
    return file + rest;
}

ImageKind kindOf(const std::string& file) {
    return imageKindOf([&file](std::uint64_t offset, std::size_t count) {
        return offset >= file.size() ? std::string() : file.substr(static_cast<std::size_t>(offset), count);
    });
}

TEST(ProgramImageTest, KindsOfFiles) {
    const std::string pe("PE\0\0", 4);
    struct Case {
        const char* what;
        std::string file;
        ImageKind kind;
    };
    const Case cases[] = {
        {"a Windows program", withNewHeaderAt(128, std::string(64, 'x') + pe + "more"), ImageKind::Windows},
        {"a PE header right after the DOS header", withNewHeaderAt(64, pe), ImageKind::Windows},
        {"a DOS program with its relocations at 60", withNewHeaderAt(0x1234, std::string(200, 'c')), ImageKind::Dos},
        {"a new header of another system", withNewHeaderAt(64, "NE\x05\x0a"), ImageKind::Dos},
        {"an offset past the end", withNewHeaderAt(0xFFFFFFF0u, ""), ImageKind::Dos},
        {"the ZM signature", withNewHeaderAt(100, "zz", "ZM"), ImageKind::Dos},
        {"a DOS program shorter than the DOS header", "MZ\x10\x00", ImageKind::Dos},
        {"a text file", "@echo off\r\n", ImageKind::None},
        {"an empty file", "", ImageKind::None},
        {"one byte", "M", ImageKind::None},
    };
    for (const Case& c : cases) EXPECT_EQ(kindOf(c.file), c.kind) << c.what;
}

}  // namespace
}  // namespace zr
