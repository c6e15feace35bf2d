#pragma once
// A file sent to a CUPS destination (print/cups). Lines: "FILE: sent to "QUEUE"
// as job N", or "FILE: not sent to "DESTINATION": why".
#include <string>

#include "print/cups/CupsDelivery.h"
#include "print/Outcome.h"

namespace zr {

Outcome sendFile(const std::string& destination, const std::string& file, DocumentFormat format);

}  // namespace zr
