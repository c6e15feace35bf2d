#pragma once
// The regular face of the print font as the tests read it: its file found as the
// print helper finds it, its bytes, and the font read from them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "print/pdf/MonospaceFont.h"
#include "print/pdf/TrueTypeFont.h"
#include "tests/print/PrintRig.h"

namespace zr::test {

inline std::string printFontBytes() {
    std::string error;
    const std::optional<FontFiles> files = findPrintFont(error);
    if (!files) ADD_FAILURE() << error;
    return files ? readBytes(files->files[0]) : std::string();
}

inline pdf::TrueTypeFont printFont() {
    std::string error;
    std::optional<pdf::TrueTypeFont> font = pdf::TrueTypeFont::read(printFontBytes(), error);
    if (!font) {
        ADD_FAILURE() << error;
        std::abort();
    }
    return std::move(*font);
}

}  // namespace zr::test
