#pragma once
// What a step raised: the failure code, or nothing when it completed.
#include <optional>
#include <string>

#include "core/Failure.h"

namespace zr::test {

template <typename Step>
std::optional<FailureCode> failureOf(Step&& step) {
    try {
        step();
    } catch (const Failure& failure) {
        return failure.code();
    }
    return std::nullopt;
}

// The code as a number; 0 when the step completed.
template <typename Step>
int failureCodeOf(Step&& step) {
    const auto code = failureOf(step);
    return code ? static_cast<int>(*code) : 0;
}

// What the failure says beyond its code (failureText); empty when the step completed.
template <typename Step>
std::string failureDetailOf(Step&& step) {
    try {
        step();
    } catch (const Failure& failure) {
        return failure.detail();
    }
    return {};
}

}  // namespace zr::test
