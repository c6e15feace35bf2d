#pragma once
// Names of the cases of parameterised tests, so that ctest lists them readably.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace zr::test {

// A parameter as a test name: what it prints as (PrintTo), letters and digits kept,
// every run of other characters one underscore, a minus sign spelt out, "empty" for
// nothing; the index comes first, which keeps names apart that print alike.
struct PrintedName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        const std::string printed = ::testing::PrintToString(info.param);
        std::string name = std::to_string(info.index);
        const std::size_t start = name.size();
        bool gap = true;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(printed[i]);
            if (std::isalnum(c)) {
                if (gap) name += '_';
                name += static_cast<char>(c);
                gap = false;
            } else if (c == '-' && i + 1 < printed.size() && std::isdigit(static_cast<unsigned char>(printed[i + 1]))) {
                name += "_minus";
                gap = false;
            } else {
                gap = true;
            }
        }
        if (name.size() == start) name += "_empty";
        return name;
    }
};

}  // namespace zr::test
