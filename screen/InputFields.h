#pragma once
// The eight input fields of the configuration screen in the order they are edited:
// field n sets entry n of the record. The length is the most characters the field
// takes, which bounds what a value typed there can be.
#include <array>

#include "screen/Field.h"

namespace zr {

inline constexpr std::array<FieldSpec, 8> kInputFields{{
    {.length = 24, .row = 11, .column = 33},  // printer initialisation
    {.length = 12, .row = 12, .column = 33},  // top of form
    {.length = 20, .row = 13, .column = 33},  // normal to compressed
    {.length = 20, .row = 14, .column = 33},  // compressed to normal
    {.length = 1, .row = 20, .column = 25},   // colour 1
    {.length = 1, .row = 21, .column = 25},   // colour 2
    {.length = 1, .row = 20, .column = 62},   // colour on
    {.length = 1, .row = 21, .column = 62},   // XAL brand PC
}};

}  // namespace zr
