#include "print/cups/CupsDelivery.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "text/MessageText.h"

namespace zr {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// How often a server that says nothing is looked at again, against the job's time.
constexpr double kLookAgainSeconds = 1.0;

using Clock = std::chrono::steady_clock;

// The job's time: the connection and every request share it.
struct Budget {
    Clock::time_point deadline;
    bool spent = false;
};

// Called by libcups whenever the server has been silent for kLookAgainSeconds: go
// on waiting while the job's time lasts.
int keepWaiting(http_t*, void* data) {
    Budget& budget = *static_cast<Budget*>(data);
    if (Clock::now() < budget.deadline) return 1;
    budget.spent = true;
    return 0;
}

int millisecondsLeft(const Budget& budget) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(budget.deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 1;
}

struct ConnectionCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, ConnectionCloser>;

struct DestinationDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationDeleter>;

std::string quoted(const std::string& name) { return "\"" + shownText(name) + "\""; }

std::string silentServer() {
    return "the CUPS server at " + shownText(cupsServer()) + " did not answer within " +
           std::to_string(kJobSeconds) + " s";
}

// CUPS's last error in words, with the server named where it could not be reached
// or did not answer in time.
std::string lastError(const Budget& budget) {
    if (budget.spent) return silentServer();
    const ipp_status_t status = cupsLastError();
    const char* text = cupsLastErrorString();
    std::string words = shownText(text && *text ? text : ippErrorString(status));
    if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL)
        words = "cannot reach the CUPS server " + shownText(cupsServer()) + " (" + words + ")";
    return words;
}

// The last word where libcups itself holds on past the job's time (it asks again
// on connections of its own once a request of ours failed): the line is written and
// the program ends, the files as they are.
char gStopLine[1024];
std::size_t gStopLength = 0;

extern "C" void stopSending(int) {
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, gStopLine, gStopLength);
    ::_exit(kNotSentStatus);
}

class HardStop {
public:
    HardStop(const std::string& line, int seconds) {
        gStopLength = std::min(line.size(), sizeof gStopLine);
        std::memcpy(gStopLine, line.data(), gStopLength);
        struct sigaction action {};
        action.sa_handler = stopSending;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGALRM, &action, &previous_);
        ::alarm(static_cast<unsigned>(seconds));
    }
    ~HardStop() {
        ::alarm(0);
        ::sigaction(SIGALRM, &previous_, nullptr);
    }
    HardStop(const HardStop&) = delete;
    HardStop& operator=(const HardStop&) = delete;

private:
    struct sigaction previous_ {};
};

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
    // Our own requests give up a second early, so that their failure, and not the
    // hard stop, is what is said where it can be.
    Budget budget{.deadline = Clock::now() + std::chrono::seconds(kJobSeconds - 1)};
    const HardStop stop(file + ": not sent to \"" + shownText(destination) + "\": " + silentServer() + "\n",
                        kJobSeconds);
    Connection connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                       millisecondsLeft(budget), nullptr));
    if (!connection) {
        if (Clock::now() >= budget.deadline) return failed(destination, silentServer());
        return failed(destination, "cannot reach the CUPS server " + shownText(cupsServer()));
    }
    http_t* http = connection.get();
    httpSetTimeout(http, kLookAgainSeconds, keepWaiting, &budget);
    Destination dest(byDefault ? cupsGetNamedDest(http, nullptr, nullptr)
                               : cupsGetNamedDest(http, name.c_str(), instance.empty() ? nullptr : instance.c_str()));
    if (!dest) {
        const ipp_status_t status = cupsLastError();
        if (!budget.spent && (status == IPP_STATUS_ERROR_NOT_FOUND || status == IPP_STATUS_OK))
            return failed(destination, byDefault ? "CUPS has no default printer"
                                                 : "CUPS has no printer or class " + quoted(destination));
        return failed(destination, lastError(budget));
    }
    const std::string queue = dest->name;

    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failed(queue, "cannot read " + file + ": " + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    const int jobId = cupsCreateJob(http, queue.c_str(), title.c_str(), dest->num_options, dest->options);
    if (jobId <= 0) return failed(queue, lastError(budget));
    const char* mimeType = format == DocumentFormat::Raw ? CUPS_FORMAT_RAW : CUPS_FORMAT_PDF;
    if (cupsStartDocument(http, queue.c_str(), jobId, title.c_str(), mimeType, 1) !=
        HTTP_STATUS_CONTINUE) {
        const std::string why = lastError(budget);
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
            const std::string why = lastError(budget);
            cupsFinishDocument(http, queue.c_str());
            cupsCancelJob2(http, queue.c_str(), jobId, 1);
            return failed(queue, why);
        }
    }
    if (cupsFinishDocument(http, queue.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return failed(queue, lastError(budget));
    return {.sent = true, .destination = queue, .jobId = jobId};
}

}  // namespace zr
