#include "print/pdf/PdfSurface.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zr {

namespace {

// The underline: its distance below the baseline and its thickness, in ems.
constexpr double kUnderlineDrop = 0.12;
constexpr double kUnderlineThickness = 0.05;

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length);

}  // namespace

struct PdfSurface::State {
    int fd = -1;
    int writeError = 0;  // errno of the first write that failed
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    std::vector<cairo_font_face_t*> faces;
    double advance = 0.6;  // the font's advance width in ems
    bool pageOpen = false;
    bool finished = false;

    ~State() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
        for (cairo_font_face_t* face : faces) cairo_font_face_destroy(face);
    }
};

namespace {

cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
    auto* state = static_cast<PdfSurface::State*>(closure);
    if (state->writeError != 0) return CAIRO_STATUS_WRITE_ERROR;
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(state->fd, data + done, length - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            state->writeError = n < 0 ? errno : ENOSPC;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        done += static_cast<std::size_t>(n);
    }
    return CAIRO_STATUS_SUCCESS;
}

cairo_font_face_t* faceOfFile(const std::string& file) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    return face;
}

}  // namespace

PdfSurface::PdfSurface(std::unique_ptr<State> state) : state_(std::move(state)) {}

PdfSurface::~PdfSurface() = default;

std::unique_ptr<PdfSurface> PdfSurface::open(int fd, const FontFiles& font, const std::string& title,
                                             std::string& error) {
    auto state = std::make_unique<State>();
    state->fd = fd;
    // The first page's size is set when it begins.
    state->surface = cairo_pdf_surface_create_for_stream(writeToFile, state.get(), 1, 1);
    if (cairo_surface_status(state->surface) != CAIRO_STATUS_SUCCESS) {
        error = std::string("cairo cannot make a PDF: ") + cairo_status_to_string(cairo_surface_status(state->surface));
        return nullptr;
    }
    cairo_pdf_surface_set_metadata(state->surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(state->surface, CAIRO_PDF_METADATA_CREATOR, "zrconfig");
    state->cr = cairo_create(state->surface);
    for (const std::string& file : font.files) {
        cairo_font_face_t* face = faceOfFile(file);
        state->faces.push_back(face);
        if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
            error = "cairo cannot use the print font " + file + ": " + cairo_status_to_string(cairo_font_face_status(face));
            return nullptr;
        }
    }
    // The advance width of the font, in ems, measured on the regular face.
    cairo_set_font_face(state->cr, state->faces[0]);
    cairo_set_font_size(state->cr, 1000);
    cairo_text_extents_t extents{};
    cairo_text_extents(state->cr, "M", &extents);
    if (cairo_status(state->cr) != CAIRO_STATUS_SUCCESS || extents.x_advance <= 0) {
        error = "cairo cannot measure the print font " + font.files[0];
        return nullptr;
    }
    state->advance = extents.x_advance / 1000;
    return std::unique_ptr<PdfSurface>(new PdfSurface(std::move(state)));
}

void PdfSurface::beginPage(const PageSize& size) {
    cairo_pdf_surface_set_size(state_->surface, size.width, size.height);
    state_->pageOpen = true;
}

void PdfSurface::drawText(const TextRun& run) {
    cairo_t* cr = state_->cr;
    const std::size_t face = (run.attributes.bold ? 1 : 0) + (run.attributes.italic ? 2 : 0);
    cairo_set_font_face(cr, state_->faces[face]);
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, run.cellWidth / state_->advance, run.height);
    cairo_set_font_matrix(cr, &matrix);
    cairo_set_source_rgb(cr, 0, 0, 0);

    std::string utf8;
    for (char32_t c : run.text) appendUtf8(utf8, c);
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(scaled, run.x, run.baseline, utf8.data(), static_cast<int>(utf8.size()),
                                         &glyphs, &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
        // One glyph a character, each in its own cell, whatever the font's own
        // advance at this size comes to.
        if (static_cast<std::size_t>(count) == run.text.size())
            for (int i = 0; i < count; ++i) glyphs[i].x = run.x + i * run.cellWidth;
        cairo_show_glyphs(cr, glyphs, count);
        cairo_glyph_free(glyphs);
    }
    if (run.attributes.underline) {
        const double y = run.baseline + kUnderlineDrop * run.height;
        cairo_set_line_width(cr, kUnderlineThickness * run.height);
        cairo_move_to(cr, run.x, y);
        cairo_line_to(cr, run.x + static_cast<double>(run.text.size()) * run.cellWidth, y);
        cairo_stroke(cr);
    }
}

void PdfSurface::endPage() {
    cairo_show_page(state_->cr);
    state_->pageOpen = false;
}

std::optional<std::string> PdfSurface::finish() {
    if (state_->finished) return std::nullopt;
    state_->finished = true;
    cairo_destroy(state_->cr);
    state_->cr = nullptr;
    cairo_surface_finish(state_->surface);
    if (state_->writeError != 0) return std::string(std::strerror(state_->writeError));
    const cairo_status_t status = cairo_surface_status(state_->surface);
    if (status != CAIRO_STATUS_SUCCESS) return std::string("cairo: ") + cairo_status_to_string(status);
    return std::nullopt;
}

}  // namespace zr
