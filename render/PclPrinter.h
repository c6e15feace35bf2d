#pragma once
// A page printer that speaks HP PCL: its cursor, pitch (HMI), line spacing (VMI),
// top margin and text length, print attributes and the two fonts that SO and SI
// choose between, driven by PCL's grammar: ESC, a parameterised character (! to /),
// an optional group letter, then values each closed by a parameter letter
// (lower case when another value follows). Characters beyond the right margin are
// not printed unless end-of-line wrap is on, as on HP's printers; one wider than
// the space between the margins never is.
#include <string_view>

#include "render/Ignored.h"
#include "render/PageBuilder.h"

namespace zr {

// Prints the whole job onto the pages; the last page stays with the builder.
// Gives the page length.
double printPcl(std::string_view job, PageBuilder& pages, Ignored& ignored);

}  // namespace zr
