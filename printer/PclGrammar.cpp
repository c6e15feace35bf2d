#include "printer/PclGrammar.h"

#include <algorithm>
#include <string>

ZR_PLACEMENT(commands);

namespace zr::pcl {

namespace {

// Digits beyond these are read but no longer change the value.
constexpr std::size_t kMostDigits = 16;

bool isValueCharacter(char c) { return (c >= '0' && c <= '9') || c == '.'; }

}  // namespace

Value readValue(std::string_view job, std::size_t at) {
    Value value;
    std::size_t i = at;
    double sign = 1;
    if (i < job.size() && (job[i] == '+' || job[i] == '-')) {
        value.relative = true;
        sign = job[i] == '-' ? -1 : 1;
        ++i;
    }
    std::string digits;
    while (i < job.size() && isValueCharacter(job[i])) {
        if (digits.size() < kMostDigits) digits += job[i];
        ++i;
    }
    double number = 0, scale = 0;
    for (char c : digits) {
        if (c == '.') {
            if (scale == 0) scale = 1;
            continue;
        }
        if (scale == 0) {
            number = number * 10 + (c - '0');
        } else {
            scale /= 10;
            number += (c - '0') * scale;
        }
    }
    value.number = sign * std::min(number, kMostValue);
    value.end = i;
    return value;
}

Data dataAfter(char kind, char group, char letter) {
    if (kind == '&' && group == 'p') return letter == 'X' ? Data::Printed : Data::None;
    return letter == 'W' ? Data::Skipped : Data::None;
}

}  // namespace zr::pcl
