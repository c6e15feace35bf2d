#include "print/pdf/PdfSurface.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "print/pdf/CellGlyphs.h"
#include "print/pdf/EmbeddedFont.h"
#include "print/pdf/PdfFile.h"
#include "print/pdf/PdfSyntax.h"
#include "print/pdf/TrueTypeFont.h"

namespace zr {

namespace {

// The underline: its top below the baseline and its thickness, in parts of the
// cell's height (in the two dots below the baseline).
constexpr double kUnderlineDrop = 1.2 / 9;
constexpr double kUnderlineThickness = 0.6 / 9;
// Faces' files hold a few hundred KiB; a larger one is no font of this family.
constexpr std::size_t kMostFontBytes = 16u << 20;

// The bytes of a file, or nothing with why not.
std::optional<std::string> readFile(const std::string& path, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) why = std::strerror(errno);
        if (n > 0) bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > kMostFontBytes) why = "larger than any font of its family";
        if (n <= 0 || !why.empty()) break;
    }
    ::close(fd);
    if (!why.empty()) return std::nullopt;
    return bytes;
}

struct Face {
    explicit Face(pdf::TrueTypeFont truetype) : font(std::move(truetype)), embedded(font), cells(font) {}
    pdf::TrueTypeFont font;
    pdf::EmbeddedFont embedded;
    pdf::CellGlyphs cells;
    int object = 0;  // the number of its font object, once it is used
};

std::string reference(int number) { return std::to_string(number) + " 0 R"; }

}  // namespace

struct PdfSurface::State {
    explicit State(int file) : fd(file), pdf([this](std::string_view bytes) { return write(bytes); }) {}

    bool write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                writeError = n < 0 ? errno : ENOSPC;
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // The face for the next glyphs, chosen in the page's text where it changes.
    Face& selectFace(int index) {
        Face& face = *faces[static_cast<std::size_t>(index)];
        if (face.object == 0) face.object = pdf.newObject();
        if (currentFace != index) {
            text += "/F";
            text += static_cast<char>('0' + index);
            text += " 1 Tf\n";
            currentFace = index;
            facesOnPage |= 1u << index;
        }
        return face;
    }

    // The glyphs of `glyphs`, the text matrix scaling the font by `across` and
    // `up`, the first glyph's origin at x, y (from the page's bottom).
    void showGlyphs(double across, double up, double x, double y) {
        pdf::appendNumber(text, across);
        text += " 0 0 ";
        pdf::appendNumber(text, up);
        text += ' ';
        pdf::appendNumber(text, x);
        text += ' ';
        pdf::appendNumber(text, y);
        text += " Tm ";
        pdf::appendLiteral(text, glyphs);
        text += " Tj\n";
    }

    // A filled bar from x, y (its bottom, from the page's bottom).
    void underline(double x, double y, double width, double thickness) {
        for (double value : {x, y, width, thickness}) {
            pdf::appendNumber(underlines, value);
            underlines += ' ';
        }
        underlines += "re\n";
    }

    int fd;
    int writeError = 0;  // errno of the first write that failed
    pdf::PdfFile pdf;
    int catalog = 0;
    int pages = 0;
    std::string title;
    std::array<std::unique_ptr<Face>, 4> faces;  // in the order of FontFace
    std::vector<int> pageObjects;
    // The page being drawn: its height, its text, its underlines, its faces.
    bool pageOpen = false;
    double height = 0;
    std::string pageSize;
    std::string text;
    std::string underlines;
    std::string glyphs;
    unsigned facesOnPage = 0;
    int currentFace = -1;
    bool finished = false;
};

PdfSurface::PdfSurface(std::unique_ptr<State> state) : state_(std::move(state)) {}

PdfSurface::~PdfSurface() = default;

std::unique_ptr<PdfSurface> PdfSurface::open(int fd, const FontFiles& font, const std::string& title,
                                             std::string& error) {
    auto state = std::make_unique<State>(fd);
    for (std::size_t face = 0; face < font.files.size(); ++face) {
        const std::string& file = font.files[face];
        std::string why;
        std::optional<std::string> bytes = readFile(file, why);
        std::optional<pdf::TrueTypeFont> truetype;
        if (bytes) truetype = pdf::TrueTypeFont::read(std::move(*bytes), why);
        if (!truetype) {
            error = "the print font " + file + " cannot be used: " + why;
            return nullptr;
        }
        state->faces[face] = std::make_unique<Face>(std::move(*truetype));
    }
    state->title = title;
    state->catalog = state->pdf.newObject();
    state->pages = state->pdf.newObject();
    return std::unique_ptr<PdfSurface>(new PdfSurface(std::move(state)));
}

void PdfSurface::beginPage(const PageSize& size) {
    State& s = *state_;
    s.pageOpen = true;
    s.height = size.height;
    s.pageSize.clear();
    pdf::appendNumber(s.pageSize, size.width);
    s.pageSize += ' ';
    pdf::appendNumber(s.pageSize, size.height);
    s.text = "BT\n";
    s.underlines.clear();
    s.facesOnPage = 0;
    s.currentFace = -1;
}

void PdfSurface::drawText(const TextRun& run) {
    State& s = *state_;
    if (!s.pageOpen || run.text.empty()) return;
    Face& face = s.selectFace((run.attributes.bold ? 1 : 0) + (run.attributes.italic ? 2 : 0));
    const double baseline = s.height - run.baseline;
    // Each stretch of glyphs with the same size and rise is shown at once: one
    // text matrix, then the glyphs' codes, each advancing by one cell.
    for (std::size_t start = 0; start < run.text.size();) {
        const pdf::CellGlyph first = face.cells.of(run.text[start]);
        std::size_t end = start;
        s.glyphs.clear();
        for (; end < run.text.size(); ++end) {
            const pdf::CellGlyph& glyph = face.cells.of(run.text[end]);
            if (glyph.em != first.em || glyph.rise != first.rise) break;
            face.embedded.use(glyph.glyph, run.text[end]);
            s.glyphs += static_cast<char>(glyph.glyph >> 8);
            s.glyphs += static_cast<char>(glyph.glyph & 0xff);
        }
        s.showGlyphs(run.cellWidth * 1000 / face.embedded.advance(), first.em * run.cellHeight,
                     run.x + static_cast<double>(start) * run.cellWidth, baseline + first.rise * run.cellHeight);
        start = end;
    }
    if (run.attributes.underline)
        s.underline(run.x, baseline - (kUnderlineDrop + kUnderlineThickness) * run.cellHeight,
                    static_cast<double>(run.text.size()) * run.cellWidth, kUnderlineThickness * run.cellHeight);
}

void PdfSurface::endPage() {
    State& s = *state_;
    if (!s.pageOpen) return;
    s.pageOpen = false;
    s.text += "ET\n";
    if (!s.underlines.empty()) {
        s.text += s.underlines;
        s.text += "f\n";
    }
    const int contents = s.pdf.newObject();
    s.pdf.writeStream(contents, "", s.text);
    std::string fonts;
    for (std::size_t face = 0; face < s.faces.size(); ++face)
        if (s.facesOnPage & (1u << face))
            fonts += " /F" + std::to_string(face) + " " + reference(s.faces[face]->object);
    const int page = s.pdf.newObject();
    s.pdf.write(page, "<< /Type /Page /Parent " + reference(s.pages) + " /MediaBox [0 0 " + s.pageSize +
                          "] /Resources << /Font <<" + fonts + " >> >> /Contents " + reference(contents) + " >>");
    s.pageObjects.push_back(page);
}

std::optional<std::string> PdfSurface::finish() {
    State& s = *state_;
    if (s.finished) return std::nullopt;
    s.finished = true;
    endPage();
    for (const std::unique_ptr<Face>& face : s.faces)
        if (face->object != 0) face->embedded.write(s.pdf, face->object);
    const int info = s.pdf.newObject();
    s.pdf.write(info, "<< /Title " + pdf::textString(s.title) + " /Creator (zrconfig) /Producer (zrconfig-print) >>");
    std::string kids;
    for (int page : s.pageObjects) kids += (kids.empty() ? "" : " ") + reference(page);
    s.pdf.write(s.pages, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(s.pageObjects.size()) + " >>");
    s.pdf.write(s.catalog, "<< /Type /Catalog /Pages " + reference(s.pages) + " >>");
    if (!s.pdf.finish(s.catalog, info)) return std::string(std::strerror(s.writeError != 0 ? s.writeError : EIO));
    return std::nullopt;
}

}  // namespace zr
