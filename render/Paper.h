#pragma once
// The two sheets a job is laid out on, by their names as the system settings and
// ZR_PAPER give them ("a4", "Letter", in any case).
#include <optional>
#include <string_view>

#include "render/PageSurface.h"

namespace zr {

enum class Paper { A4, Letter };

// A4 is 210 x 297 mm, Letter 8.5 x 11 inches.
PageSize pageSizeOf(Paper paper);
const char* paperName(Paper paper);  // "A4", "Letter"
std::optional<Paper> paperNamed(std::string_view name);

}  // namespace zr
