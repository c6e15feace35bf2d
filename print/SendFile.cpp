#include "print/SendFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "print/HelperStatus.h"
#include "text/MessageText.h"

namespace zr {

Outcome sendFile(const std::string& destination, const std::string& file, DocumentFormat format) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {kHelperNoInput, {file + ": cannot be read: " + std::strerror(errno)}};
    ::close(fd);
    const std::size_t slash = file.rfind('/');
    const std::string title = slash == std::string::npos ? file : file.substr(slash + 1);
    const Delivery delivery = deliverToCups(destination, file, format, title);
    if (!delivery.sent)
        return {kHelperNotSent, {file + ": not sent to \"" + shownText(destination) + "\": " + delivery.failure}};
    return {0, {file + ": sent to \"" + delivery.destination + "\" as job " + std::to_string(delivery.jobId)}};
}

}  // namespace zr
