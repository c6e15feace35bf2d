/*
 * Words a failure for messages and copes with codes that have no text.
 */
#include "core/Failure.h"

namespace zr {

const char* Failure::what() const noexcept {
    const char* message = failureMessage(code_);
    return message ? message : "Unprintable error";
}

std::string failureText(const Failure& failure) {
    std::string text = "error " + std::to_string(failure.codeNumber());
    // Unlike what(), this leaves out the parentheses when the code has no message.
    if (const char* message = failureMessage(failure.code())) text += std::string(" (") + message + ")";
    if (!failure.detail().empty()) text += ": " + failure.detail();
    return text;
}

}  // namespace zr
