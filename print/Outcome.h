#pragma once
// What an action of the print helper comes to: its exit status and its lines for
// the user, each naming the file it is about.
#include <string>
#include <vector>

namespace zr {

struct Outcome {
    int status = 0;
    std::vector<std::string> lines{};
};

}  // namespace zr
