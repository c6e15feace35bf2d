#include "tests/print/PrintRig.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>

namespace zr::test {

namespace {

std::string unescaped(const std::string& text) {
    static const std::vector<std::pair<std::string, std::string>> kEntities = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, character] : kEntities) {
            if (text.compare(i, entity.size(), entity) == 0) {
                out += character;
                i += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

// The number in name="..." of an element's line.
double attribute(const std::string& line, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const std::size_t at = line.find(key);
    return at == std::string::npos ? 0 : std::stod(line.substr(at + key.size()));
}

}  // namespace

std::optional<std::vector<PdfPage>> readPdf(const fs::path& pdf, std::string& error) {
    const fs::path text = pdf.string() + ".bbox.html";
    const HelperRun run = runHelper("/usr/bin/pdftotext", {"pdftotext", "-bbox", pdf.string(), text.string()});
    if (!run.ran || run.status != 0) {
        error = run.failure;
        for (const std::string& line : run.lines) error += "\n" + line;
        return std::nullopt;
    }
    const std::string html = readBytes(text);
    fs::remove(text);
    std::vector<PdfPage> pages;
    std::size_t start = 0;
    while (start < html.size()) {
        const std::size_t end = html.find('\n', start);
        const std::string line = html.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? html.size() : end + 1;
        if (line.find("<page ") != std::string::npos) {
            pages.push_back({attribute(line, "width"), attribute(line, "height"), {}});
        } else if (const std::size_t open = line.find("<word "); open != std::string::npos && !pages.empty()) {
            const std::size_t textStart = line.find('>', open) + 1;
            const std::size_t textEnd = line.find("</word>", textStart);
            pages.back().words.push_back({unescaped(line.substr(textStart, textEnd - textStart)),
                                          attribute(line, "xMin"), attribute(line, "yMin"), attribute(line, "xMax"),
                                          attribute(line, "yMax")});
        }
    }
    return pages;
}

int GreyPage::inked(int x0, int y0, int x1, int y1, unsigned char darkest) const {
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) count += at(x, y) < darkest ? 1 : 0;
    return count;
}

std::optional<GreyPage> drawPage(const fs::path& pdf, int page, int dpi, std::string& error) {
    const fs::path stem = pdf.string() + ".page";
    const std::string number = std::to_string(page);
    const HelperRun run = runHelper("/usr/bin/pdftoppm", {"pdftoppm", "-gray", "-r", std::to_string(dpi), "-f", number,
                                                          "-l", number, "-singlefile", pdf.string(), stem.string()});
    if (!run.ran || run.status != 0) {
        error = run.failure;
        for (const std::string& line : run.lines) error += "\n" + line;
        return std::nullopt;
    }
    const fs::path file = stem.string() + ".pgm";
    const std::string bytes = readBytes(file);
    fs::remove(file);
    // P5, the width, the height and the largest value, each after white space,
    // then one byte a pixel.
    std::size_t at = 2;
    std::array<int, 3> header{};
    for (int& value : header) {
        while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
        for (; at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])); ++at)
            value = value * 10 + (bytes[at] - '0');
    }
    ++at;
    GreyPage grey{.width = header[0], .height = header[1], .dpi = static_cast<double>(dpi), .pixels = {}};
    const std::size_t size = static_cast<std::size_t>(grey.width) * static_cast<std::size_t>(grey.height);
    if (bytes.rfind("P5", 0) != 0 || header[2] != 255 || bytes.size() < at + size) {
        error = "pdftoppm wrote no grey page of " + std::to_string(grey.width) + "x" + std::to_string(grey.height);
        return std::nullopt;
    }
    grey.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
    return grey;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string helperProgram() { return ZR_TEST_PRINT_HELPER; }

HelperRun runWithEnvironment(const std::vector<std::string>& command,
                             const std::map<std::string, std::string>& settings) {
    std::vector<std::string> arguments{"env"};
    for (const auto& [name, value] : settings)
        if (value.empty()) arguments.insert(arguments.end(), {"-u", name});
    for (const auto& [name, value] : settings)
        if (!value.empty()) arguments.push_back(name + "=" + value);
    arguments.insert(arguments.end(), command.begin(), command.end());
    return runHelper("/usr/bin/env", arguments);
}

void PrintDirectory::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "zr-print-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
}

void PrintDirectory::TearDown() {
    if (!dir.empty()) fs::remove_all(dir);
}

}  // namespace zr::test
