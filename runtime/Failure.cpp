#include "runtime/Failure.h"

namespace zr {

const char* Failure::what() const noexcept {
    const char* message = failureMessage(code_);
    return message ? message : "Unprintable error";
}

}  // namespace zr
