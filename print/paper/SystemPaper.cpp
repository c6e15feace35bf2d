/*
 * Asks libpaper for the system's paper name, copying it into a string before paperdone closes the
 * library.
 */
#include "print/paper/SystemPaper.h"

#include <paper.h>

#include <cstdlib>

namespace zr {

std::string systemPaperName() {
    paperinit();
    std::string name;
    if (char* chosen = systempapername()) {
        name = chosen;
        std::free(chosen);
    } else if (const char* fallback = defaultpapername()) {
        name = fallback;
    }
    paperdone();
    return name;
}

}  // namespace zr
