// Where the printer's form lands on the sheet: inside margins of a quarter inch,
// made smaller by one factor only as far as it must, centred across; or 1:1 from
// the top-left corner, on a sheet made longer where the form is.
#include <gtest/gtest.h>

#include <ostream>

#include "render/FormPlacement.h"
#include "render/PageGeometry.h"
#include "render/Paper.h"
#include "tests/doubles/CaseNames.h"

namespace zr::test {
namespace {

constexpr double kLine = geometry::kLineWidth;
const PageSize kA4 = pageSizeOf(Paper::A4);          // 595.28 x 841.89
const PageSize kLetter = pageSizeOf(Paper::Letter);  // 612 x 792

struct PlacementCase {
    const char* name;
    PageSize paper;
    FormExtent form;
    FormFit fit;
    FormPlacement placement;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

const PlacementCase kCases[] = {
    // A form as long as the sheet is made smaller to fit its height.
    // A form as long as the sheet is made smaller to fit its height within the
    // margins of 19 points (a quarter inch and one more).
    {"LetterFormOf66Lines", kLetter, {kLine, 0, 792}, FormFit::Fitted,
     {kLetter, 754.0 / 792, (612 - 576 * 754.0 / 792) / 2, 19}},
    {"A4FormOf70Lines", kA4, {kLine, 0, kA4.height}, FormFit::Fitted,
     {kA4, (kA4.height - 38) / kA4.height, (kA4.width - 576 * (kA4.height - 38) / kA4.height) / 2, 19}},
    // A short form needs only the width: the 8-inch line and its margins are
    // wider than both sheets.
    {"A4ShortForm", kA4, {kLine, 0, 36}, FormFit::Fitted, {kA4, (kA4.width - 38) / 576, 19, 19}},
    {"LetterShortForm", kLetter, {kLine, 0, 36}, FormFit::Fitted, {kLetter, 574.0 / 576, 19, 19}},
    // A form longer than the sheet (22 inches) is made smaller as far as it must.
    {"LongFormFitted", kLetter, {kLine, 0, 22 * 72}, FormFit::Fitted,
     {kLetter, 754.0 / 1584, (612 - 576 * 754.0 / 1584) / 2, 19}},
    // Print above the form's top (a PCL cursor moved up) is fitted too.
    {"PrintAboveTheForm", kLetter, {kLine, -7, 36}, FormFit::Fitted, {kLetter, 574.0 / 576, 19, 19 + 7 * 574.0 / 576}},
    {"ActualSize", kA4, {kLine, 0, kA4.height}, FormFit::ActualSize, {kA4, 1, 0, 0}},
    {"ActualSizeOfALongForm", kLetter, {kLine, 0, 22 * 72}, FormFit::ActualSize, {{612, 1584}, 1, 0, 0}},
    {"ActualSizeOfPrintAboveTheForm", kLetter, {kLine, -7, 792}, FormFit::ActualSize, {{612, 799}, 1, 0, 7}},
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, OfTheForm) {
    const PlacementCase& c = GetParam();
    const FormPlacement placed = placeForm(c.paper, c.form, c.fit);
    EXPECT_DOUBLE_EQ(placed.sheet.width, c.placement.sheet.width);
    EXPECT_DOUBLE_EQ(placed.sheet.height, c.placement.sheet.height);
    EXPECT_DOUBLE_EQ(placed.scale, c.placement.scale);
    EXPECT_DOUBLE_EQ(placed.left, c.placement.left);
    EXPECT_DOUBLE_EQ(placed.top, c.placement.top);
    if (c.fit == FormFit::Fitted) {
        // Inside the margins on every side, and centred across.
        const double right = placed.left + placed.scale * c.form.width;
        EXPECT_GE(placed.left, kSheetMargin - 1e-9);
        EXPECT_NEAR(placed.sheet.width - right, placed.left, 1e-9);
        EXPECT_GE(placed.top + placed.scale * c.form.top, kSheetMargin - 1e-9);
        EXPECT_LE(placed.top + placed.scale * c.form.bottom, placed.sheet.height - kSheetMargin + 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, Placement, ::testing::ValuesIn(kCases), PrintedName{});

}  // namespace
}  // namespace zr::test
