#pragma once
// Sending a finished job to a printer through CUPS (libcups, over the connection
// CUPS_SERVER and the client settings name): no shell and no lp process. The
// destination is named as lp -d takes it, a queue or a class with an optional
// /instance, or "default" for CUPS's default destination. A server that says
// nothing is given kJobSeconds for the whole job, then the job is not sent and the
// failure says so.
#include <string>

namespace zr {

enum class DocumentFormat {
    Pdf,  // application/pdf: the queue's filters make the printer's language of it
    Raw,  // application/vnd.cups-raw: the bytes reach the printer as they are
};

inline constexpr const char* kDefaultDestination = "default";

// The most time a job takes with the server, the connection and every request
// together: a server that does not answer never holds a run longer. Where libcups
// holds on past it, the program writes the line of a job not sent ("FILE: not sent
// to "DESTINATION": the CUPS server at ... did not answer within 30 s") on standard
// error and ends with kNotSentStatus, since no call of the library can be stopped
// from outside; the files stay as they are.
inline constexpr int kJobSeconds = 30;
inline constexpr int kNotSentStatus = 69;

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
