#include "print/cups/CupsDelivery.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace zr {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// How long the server may take to answer the connection.
constexpr int kConnectMilliseconds = 30000;

struct ConnectionCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, ConnectionCloser>;

struct DestinationDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationDeleter>;

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// CUPS's last error in words, with the server named where it could not be reached.
std::string lastError() {
    const ipp_status_t status = cupsLastError();
    const char* text = cupsLastErrorString();
    std::string words = text && *text ? text : ippErrorString(status);
    if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL)
        words = "cannot reach the CUPS server " + std::string(cupsServer()) + " (" + words + ")";
    return words;
}

Delivery failed(const std::string& destination, const std::string& why) {
    return {.destination = destination, .failure = why};
}

}  // namespace

Delivery deliverToCups(const std::string& destination, const std::string& file, DocumentFormat format,
                       const std::string& title) {
    const bool byDefault = destination == kDefaultDestination;
    std::string name = destination;
    std::string instance;
    if (const std::size_t slash = destination.find('/'); !byDefault && slash != std::string::npos) {
        name = destination.substr(0, slash);
        instance = destination.substr(slash + 1);
    }
    Connection connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                       kConnectMilliseconds, nullptr));
    if (!connection)
        return failed(destination, "cannot reach the CUPS server " + std::string(cupsServer()));
    http_t* http = connection.get();
    Destination dest(byDefault ? cupsGetNamedDest(http, nullptr, nullptr)
                               : cupsGetNamedDest(http, name.c_str(), instance.empty() ? nullptr : instance.c_str()));
    if (!dest) {
        const ipp_status_t status = cupsLastError();
        if (status == IPP_STATUS_ERROR_NOT_FOUND || status == IPP_STATUS_OK)
            return failed(destination, byDefault ? "CUPS has no default printer"
                                                 : "CUPS has no printer or class " + quoted(destination));
        return failed(destination, lastError());
    }
    const std::string queue = dest->name;

    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failed(queue, "cannot read " + file + ": " + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    const int jobId = cupsCreateJob(http, queue.c_str(), title.c_str(), dest->num_options, dest->options);
    if (jobId <= 0) return failed(queue, lastError());
    const char* mimeType = format == DocumentFormat::Raw ? CUPS_FORMAT_RAW : CUPS_FORMAT_PDF;
    if (cupsStartDocument(http, queue.c_str(), jobId, title.c_str(), mimeType, 1) !=
        HTTP_STATUS_CONTINUE) {
        const std::string why = lastError();
        cupsCancelJob2(http, queue.c_str(), jobId, 1);
        return failed(queue, why);
    }
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), kChunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string why = "cannot read " + file + ": " + std::strerror(errno);
            cupsFinishDocument(http, queue.c_str());
            cupsCancelJob2(http, queue.c_str(), jobId, 1);
            return failed(queue, why);
        }
        if (n == 0) break;
        if (cupsWriteRequestData(http, buffer.get(), static_cast<std::size_t>(n)) !=
            HTTP_STATUS_CONTINUE) {
            const std::string why = lastError();
            cupsFinishDocument(http, queue.c_str());
            cupsCancelJob2(http, queue.c_str(), jobId, 1);
            return failed(queue, why);
        }
    }
    if (cupsFinishDocument(http, queue.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return failed(queue, lastError());
    return {.sent = true, .destination = queue, .jobId = jobId};
}

}  // namespace zr
