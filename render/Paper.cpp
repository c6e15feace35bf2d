#include "render/Paper.h"

#include <cctype>
#include <string>

namespace zr {

namespace {

constexpr double kPointsPerMillimetre = kPointsPerInch / 25.4;

std::string lowerCase(std::string_view text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

PageSize pageSizeOf(Paper paper) {
    if (paper == Paper::Letter) return {8.5 * kPointsPerInch, 11 * kPointsPerInch};
    return {210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre};
}

const char* paperName(Paper paper) { return paper == Paper::Letter ? "Letter" : "A4"; }

std::optional<Paper> paperNamed(std::string_view name) {
    const std::string lower = lowerCase(name);
    if (lower == "a4") return Paper::A4;
    if (lower == "letter") return Paper::Letter;
    return std::nullopt;
}

}  // namespace zr
