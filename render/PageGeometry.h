#pragma once
// Where print lands on a sheet: the dot-matrix printer's 8-inch line (80 columns
// at 10 characters per inch, 137 condensed), centred across the sheet's width;
// characters one sixth of an inch tall, whatever the pitch.
#include "render/PageSurface.h"

namespace zr::geometry {

inline constexpr double kLineWidth = 8 * kPointsPerInch;
// The font's em: one line at 6 lines per inch.
inline constexpr double kCharacterHeight = kPointsPerInch / 6;
// The baseline below the top of a line: three quarters of a sixth of an inch.
inline constexpr double kBaselineDrop = kCharacterHeight * 3 / 4;
// The height of the print head's column of pins (1/8 inch): a line is printed on a
// form only when that much of it lies above the form's end.
inline constexpr double kHeadHeight = kPointsPerInch / 8;
// Positions closer than this are the same (a hundredth of a dot at 360 dpi).
inline constexpr double kSlack = 0.002;

inline double leftEdge(const PageSize& paper) { return (paper.width - kLineWidth) / 2; }

}  // namespace zr::geometry
