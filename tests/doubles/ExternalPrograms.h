#pragma once
// Tests that start a slow external program of their own (a private cupsd, the DOS
// emulator, wine) run once per CI, in its main test pass: ZR_EXTERNAL_TESTS=0 (set
// by .ci/run for the Release and sanitizer passes, see scripts/test) makes them
// skip, each saying why. Any other value, or none, runs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace zr::test {

inline bool externalProgramTestsOn() {
    const char* setting = std::getenv("ZR_EXTERNAL_TESTS");
    return !setting || std::string(setting) != "0";
}

}  // namespace zr::test

#define ZR_REQUIRE_EXTERNAL_PROGRAM_TESTS()                                                          \
    do {                                                                                            \
        if (!::zr::test::externalProgramTestsOn())                                                  \
            GTEST_SKIP() << "tests with external programs are off in this pass (ZR_EXTERNAL_TESTS=0)"; \
    } while (0)
