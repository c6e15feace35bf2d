#pragma once
// The gate through which the drive set makes its file calls. A call that a signal
// interrupted (EINTR) is made again, so a signal arriving during a save never
// fails it. A test can make any call fail as the host would, by the name of the
// call and without making it.
#include <cerrno>
#include <functional>
#include <string_view>
#include <utility>

namespace zr {

class HostCalls {
public:
    // Asked before each call with its name ("openat", "fsync", ...): 0 lets the
    // call be made, any other value is the error number it fails with instead.
    using Fault = std::function<int(std::string_view call)>;

    HostCalls() = default;
    explicit HostCalls(Fault fault) : fault_(std::move(fault)) {}

    // Makes the call (a function returning -1 and setting errno on failure) until
    // it is not interrupted; gives its result, with errno as the call left it.
    template <typename Call>
    auto make(std::string_view name, Call&& call) const -> decltype(call()) {
        for (;;) {
            decltype(call()) result;
            const int injected = fault_ ? fault_(name) : 0;
            if (injected != 0) {
                errno = injected;
                result = -1;
            } else {
                result = call();
            }
            if (result < 0 && errno == EINTR) continue;
            return result;
        }
    }

private:
    Fault fault_;
};

}  // namespace zr
