#pragma once
// The printer's form, in its own coordinates (from its top-left corner): the
// dot-matrix printer's 8-inch line (80 columns at 10 characters per inch, 137
// condensed) and characters in the cell of a 9-pin head, 1/8 inch tall whatever
// the pitch. Where the form lands on the sheet is render/FormPlacement.h.
#include "render/PageSurface.h"

namespace zr::geometry {

inline constexpr double kLineWidth = 8 * kPointsPerInch;
// The print head's column of nine pins, 1/72 inch apart: a character's cell, and
// the height of a line that must lie above the form's end for it to be printed
// on that form.
inline constexpr double kHeadHeight = kPointsPerInch / 8;
inline constexpr double kCellHeight = kHeadHeight;
// The baseline below the top of the cell (the seventh pin).
inline constexpr double kBaselineDrop = kCellHeight * kBaselineInCell;
// Positions closer than this are the same (a hundredth of a dot at 360 dpi).
inline constexpr double kSlack = 0.002;

}  // namespace zr::geometry
