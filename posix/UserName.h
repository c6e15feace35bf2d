#pragma once
// A user as messages name one: "nobody (uid 65534)", or "uid 65534" where the host
// knows no name for the number.
#include <sys/types.h>

#include <string>

namespace zr {

std::string describeUser(uid_t uid);

}  // namespace zr
