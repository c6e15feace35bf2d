#include "print/RenderFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "print/pdf/MonospaceFont.h"
#include "print/pdf/PdfSurface.h"
#include "posix/FileDescriptor.h"
#include "posix/PathRule.h"
#include "print/HelperStatus.h"
#include "render/RenderJob.h"

namespace zr {

namespace {

std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The job's bytes, or nothing with why not.
std::optional<std::string> readJob(const std::string& path, std::string& why) {
    FileDescriptor file;
    try {
        file = PathRule().openToRead(path);
    } catch (const PathRefused& refused) {
        why = refused.about(path);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    if (info.st_size == 0) {
        why = "the file is empty";
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(info.st_size) > kMostJobBytes) {
        why = "larger than " + std::to_string(kMostJobBytes >> 20) + " MiB, more than any print job";
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > kMostJobBytes) {
            why = "it grows while it is read";
            return std::nullopt;
        }
    }
    return bytes;
}

// Where the PDF goes: a new file beside its name, renamed onto it once whole. What
// is there by that name must be a regular file (a device or a FIFO is never
// written over); the links on the way are followed by the rule.
struct PdfPlace {
    ReachedName entry;
    Replacement file;
};

std::optional<PdfPlace> placeForPdf(const std::string& pdf, std::string& why) {
    try {
        PdfPlace place{.entry = PathRule().reachToWrite(pdf), .file = Replacement()};
        place.file = makeReplacement(place.entry.directory.get(), place.entry.name);
        if (!place.file.file.valid()) {
            why = std::strerror(errno);
            return std::nullopt;
        }
        return place;
    } catch (const PathRefused& refused) {
        why = refused.about(pdf);
        return std::nullopt;
    }
}

}  // namespace

std::string pdfBeside(const std::string& job) {
    const std::string base = baseName(job);
    if (base.size() > 4) {
        std::string ending = base.substr(base.size() - 4);
        for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ending == ".prn") return job.substr(0, job.size() - 4) + ".pdf";
    }
    return job + ".pdf";
}

Outcome renderFile(const std::string& jobFile, const std::string& pdf, const PrintSettings& settings,
                   const std::optional<std::string>& jobShown) {
    const std::string& job = jobShown ? *jobShown : jobFile;
    Outcome outcome;
    for (const std::string& warning : settings.warnings) outcome.lines.push_back(job + ": warning: " + warning);
    std::string why;
    const std::optional<std::string> bytes = readJob(jobFile, why);
    if (!bytes) {
        outcome.status = kHelperBadJob;
        outcome.lines.push_back(job + ": cannot be read as a print job: " + why);
        return outcome;
    }
    const std::optional<FontFiles> font = findPrintFont(why);
    if (!font) {
        outcome.status = kHelperNoFont;
        outcome.lines.push_back(pdf + ": not made: " + why);
        return outcome;
    }

    const auto notWritten = [&](const std::string& reason) {
        outcome.status = kHelperPdfNotWritten;
        outcome.lines.push_back(pdf + ": cannot be written: " + reason);
        return outcome;
    };
    std::optional<PdfPlace> place = placeForPdf(pdf, why);
    if (!place) return notWritten(why);
    FileDescriptor& file = place->file.file;
    struct Remover {
        const PdfPlace& place;
        bool keep = false;
        ~Remover() {
            if (!keep) ::unlinkat(place.entry.directory.get(), place.file.name.c_str(), 0);
        }
    } remover{*place};

    std::unique_ptr<PdfSurface> surface = PdfSurface::open(file.get(), *font, baseName(jobFile), why);
    if (!surface) return notWritten(why);
    const RenderReport report = renderJob(
        *bytes, {.paper = pageSizeOf(settings.paper), .language = settings.language, .fit = settings.fit}, *surface);
    if (const std::optional<std::string> failure = surface->finish()) return notWritten(*failure);
    // Once the bytes are on the disk, closing cannot lose them.
    if (::fsync(file.get()) != 0) return notWritten(std::strerror(errno));
    file.reset();
    if (!placeOver(place->entry.directory.get(), place->file, place->entry.name)) return notWritten(std::strerror(errno));
    remover.keep = true;

    for (const std::string& warning : report.warnings) outcome.lines.push_back(job + ": warning: " + warning);
    outcome.lines.push_back(pdf + ": " + std::to_string(report.pages) + (report.pages == 1 ? " page (" : " pages (") +
                            languageName(report.language) + ", " + paperName(settings.paper) + ")");
    return outcome;
}

}  // namespace zr
