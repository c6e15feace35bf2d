#pragma once
// What the print tests share: a private directory, files as bytes, the helper
// program run with a chosen environment (through env, no shell), and a PDF read
// back as its pages and words with poppler's pdftotext -bbox, or as the pixels of
// a page with pdftoppm.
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

// A page in shades of grey, 0 black to 255 white, row by row from the top.
struct GreyPage {
    int width = 0;
    int height = 0;
    double dpi = 0;
    std::vector<unsigned char> pixels;

    unsigned char at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // The pixel that holds the point (in points from the page's top-left corner).
    int pixelOf(double points) const { return static_cast<int>(points * dpi / 72); }
    // How many pixels in the box (pixels from x0 to x1 and y0 to y1, the ends
    // excluded, clipped to the page) are darker than `darkest`.
    int inked(int x0, int y0, int x1, int y1, unsigned char darkest = 255) const;
};

// A page of the PDF drawn by pdftoppm at `dpi` (antialiased as a screen shows it),
// or nothing with why not.
std::optional<GreyPage> drawPage(const fs::path& pdf, int page, int dpi, std::string& error);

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
