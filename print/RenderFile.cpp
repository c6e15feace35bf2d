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
#include "print/HelperStatus.h"
#include "render/RenderJob.h"

namespace zr {

namespace {

std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The job's bytes, or nothing with why not.
std::optional<std::string> readJob(const std::string& path, std::string& why) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        why = "not a regular file";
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

// The mode a new file gets under this process's umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

Outcome renderFile(const std::string& job, const std::string& pdf, const PrintSettings& settings) {
    Outcome outcome;
    for (const std::string& warning : settings.warnings) outcome.lines.push_back(job + ": warning: " + warning);
    std::string why;
    const std::optional<std::string> bytes = readJob(job, why);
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
    std::string temporary = directoryOf(pdf) + "/." + baseName(pdf) + ".tmp-XXXXXX";
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid()) return notWritten(std::strerror(errno));
    struct Remover {
        const std::string& path;
        bool keep = false;
        ~Remover() {
            if (!keep) ::unlink(path.c_str());
        }
    } remover{temporary};
    ::fchmod(file.get(), newFileMode());

    std::unique_ptr<PdfSurface> surface = PdfSurface::open(file.get(), *font, baseName(job), why);
    if (!surface) return notWritten(why);
    const RenderReport report = renderJob(
        *bytes, {.paper = pageSizeOf(settings.paper), .language = settings.language}, *surface);
    if (const std::optional<std::string> failure = surface->finish()) return notWritten(*failure);
    // Once the bytes are on the disk, closing cannot lose them.
    if (::fsync(file.get()) != 0) return notWritten(std::strerror(errno));
    file.reset();
    if (::rename(temporary.c_str(), pdf.c_str()) != 0) return notWritten(std::strerror(errno));
    remover.keep = true;

    for (const std::string& warning : report.warnings) outcome.lines.push_back(job + ": warning: " + warning);
    outcome.lines.push_back(pdf + ": " + std::to_string(report.pages) + (report.pages == 1 ? " page (" : " pages (") +
                            languageName(report.language) + ", " + paperName(settings.paper) + ")");
    return outcome;
}

}  // namespace zr
