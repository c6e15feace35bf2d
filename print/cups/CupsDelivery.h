#pragma once
// Sending a finished job to a printer through CUPS (libcups, over the connection
// CUPS_SERVER and the client settings name): no shell and no lp process. The
// destination is named as lp -d takes it, a queue or a class with an optional
// /instance, or "default" for CUPS's default destination.
#include <string>

namespace zr {

enum class DocumentFormat {
    Pdf,  // application/pdf: the queue's filters make the printer's language of it
    Raw,  // application/vnd.cups-raw: the bytes reach the printer as they are
};

inline constexpr const char* kDefaultDestination = "default";

struct Delivery {
    bool sent = false;
    std::string destination{};  // the queue's name as CUPS knows it (the default resolved)
    int jobId = 0;              // CUPS's job id when sent
    std::string failure{};      // otherwise why not, in one line
};

// Sends the file's bytes as one job titled `title`.
Delivery deliverToCups(const std::string& destination, const std::string& file, DocumentFormat format,
                       const std::string& title);

}  // namespace zr
