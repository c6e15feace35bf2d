#pragma once
// A dot-matrix printer that speaks ESC/P (and the IBM Proprinter's codes): its
// print head, pitch, line spacing, form length and print attributes, driven byte by
// byte. LF also returns the carriage, as Epson's printers do; a character that
// would pass the right margin first starts a new line, and one wider than the
// space between the margins is not printed.
#include <string_view>

#include "render/Ignored.h"
#include "render/PageBuilder.h"

namespace zr {

// Prints the whole job onto the pages; the last page stays with the builder.
// Gives the form length in force at the end.
double printEscp(std::string_view job, PageBuilder& pages, Ignored& ignored);

}  // namespace zr
