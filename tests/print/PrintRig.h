#pragma once
// What the print tests share: a private directory, files as bytes, the helper
// program run with a chosen environment (through env, no shell), and a PDF read
// back as its pages and words with poppler's pdftotext -bbox.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "posix/HelperProgram.h"

namespace zr::test {

namespace fs = std::filesystem;

struct PdfWord {
    std::string text;  // UTF-8
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

// The pages of the PDF, or nothing when pdftotext cannot read it (the reason in
// `error`).
std::optional<std::vector<PdfPage>> readPdf(const fs::path& pdf, std::string& error);

std::string readBytes(const fs::path& path);
void writeBytes(const fs::path& path, const std::string& bytes);

// The helper program of the build (zrconfig-print).
std::string helperProgram();

// Runs the program with the settings added to (or, with an empty value, taken out
// of) this environment.
HelperRun runWithEnvironment(const std::vector<std::string>& command,
                             const std::map<std::string, std::string>& settings);

class PrintDirectory : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    fs::path dir;
};

}  // namespace zr::test
