#pragma once
// Where the printer's form lands on the PDF sheet. Fitted (the default): inside
// margins of a quarter inch on every side (and a point more), made smaller by one
// factor in both directions only as far as it must to fit, and centred across the
// sheet; its top at the top margin. At its actual size: 1:1 from the sheet's top-left corner, the
// sheet made longer where the form is longer than it.
#include "render/PageSurface.h"

namespace zr {

enum class FormFit { Fitted, ActualSize };

// The margin kept free on every side: a quarter inch, and one point more over
// which antialiasing spreads the ink of an edge.
inline constexpr double kSheetMargin = kPointsPerInch / 4 + 1;

// What the form covers, in its own coordinates: its width, and from its top to its
// bottom (above 0 or below its length where print stands outside the form).
struct FormExtent {
    double width = 0;
    double top = 0;
    double bottom = 0;
};

// The sheet of the page and how a point of the form maps onto it: x on the sheet
// is left + scale x, y is top + scale y.
struct FormPlacement {
    PageSize sheet{};
    double scale = 1;
    double left = 0;
    double top = 0;
};

FormPlacement placeForm(const PageSize& paper, const FormExtent& form, FormFit fit);

}  // namespace zr
