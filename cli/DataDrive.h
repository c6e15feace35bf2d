#pragma once
// The data drive a command-line command works on, and how its messages name the
// configuration file there (a failure of the file layer: failureText).
#include <string>

#include "core/Bytes.h"
#include "core/Failure.h"

namespace zr {

struct DataDrive {
    char letter = 'A';      // 'A' to 'D'
    std::string directory;  // the host directory the letter stands for ("." for the current one)
};

// "B:ZR.CNF", as the file layer is asked for it.
Bytes configFileOn(const DataDrive& drive);

// "B:ZR.CNF in /home/u/finance" (or "in the current directory").
std::string describeConfigFile(const DataDrive& drive);

}  // namespace zr
