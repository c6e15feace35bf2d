#pragma once
// Screens of the default configuration, row by row, as the user sees them (trailing
// blanks left out).
#include <string>
#include <vector>

namespace zr::test {

// The configuration screen just drawn from the default record.
//                     1         2         3         4         5         6         7         8
//            12345678901234567890123456789012345678901234567890123456789012345678901234567890
inline const std::vector<std::string> kDefaultScreen = {
    /*  1 */ "                      KESTRAVOLINDRUM SYSTEM CONFIGURATION",
    /*  2 */ "",
    /*  3 */ "  Esc to exit",
    /*  4 */ "",
    /*  5 */ "PRINT INIT =                                     COLOR #1 = 7   COLOR #2 = 0",
    /*  6 */ "PRINT TOF  = 12",
    /*  7 */ "PRINT COMPRESSED =                      PRINT NORMAL =",
    /*  8 */ "COLOR ON? = N      XAL BRAND PC? = Y",
    /*  9 */ "",
    /* 10 */ "PRINTER CONTROL CODES",
    /* 11 */ "         PRINTER INITIALIZATION ________________________",
    /* 12 */ "         PRINTER TOP OF FORM    ____________",
    /* 13 */ "         NORMAL TO COMPRESSED   ____________________",
    /* 14 */ "         COMPRESSED TO NORMAL   ____________________",
    /* 15 */ "",
    /* 16 */ "",
    /* 17 */ "",
    /* 18 */ "",
    /* 19 */ "COLOR SELECTION WITH COLOR ON",
    /* 20 */ "         COLOR #1 (0-7) _                    COLOR ON (Y/N)? _",
    /* 21 */ "         COLOR #2 (0-7) _                XAL BRAND PC (Y/N)? _",
    /* 22 */ "",
    /* 23 */ "",
    /* 24 */ "",
    /* 25 */ "",
};

// The same screen while the first printer-code field waits for its first key: the
// help lines stand on rows 16 and 17 and the field's area is blanked. The cursor
// stands at row 11, column 33.
//                     1         2         3         4         5         6         7         8
//            12345678901234567890123456789012345678901234567890123456789012345678901234567890
inline const std::vector<std::string> kFieldOneScreen = {
    /*  1 */ "                      KESTRAVOLINDRUM SYSTEM CONFIGURATION",
    /*  2 */ "",
    /*  3 */ "  Esc to exit",
    /*  4 */ "",
    /*  5 */ "PRINT INIT =                                     COLOR #1 = 7   COLOR #2 = 0",
    /*  6 */ "PRINT TOF  = 12",
    /*  7 */ "PRINT COMPRESSED =                      PRINT NORMAL =",
    /*  8 */ "COLOR ON? = N      XAL BRAND PC? = Y",
    /*  9 */ "",
    /* 10 */ "PRINTER CONTROL CODES",
    /* 11 */ "         PRINTER INITIALIZATION",
    /* 12 */ "         PRINTER TOP OF FORM    ____________",
    /* 13 */ "         NORMAL TO COMPRESSED   ____________________",
    /* 14 */ "         COMPRESSED TO NORMAL   ____________________",
    /* 15 */ "",
    /* 16 */ "              TYPE ASCII VALUE IN DECIMAL. IF MULTIPLE CODES ARE REQUIRED",
    /* 17 */ "              THEN SEPARATE WITH A SPACE. (ASCII 10 & 13 are invalid)",
    /* 18 */ "",
    /* 19 */ "COLOR SELECTION WITH COLOR ON",
    /* 20 */ "         COLOR #1 (0-7) _                    COLOR ON (Y/N)? _",
    /* 21 */ "         COLOR #2 (0-7) _                XAL BRAND PC (Y/N)? _",
    /* 22 */ "",
    /* 23 */ "",
    /* 24 */ "",
    /* 25 */ "",
};

}  // namespace zr::test
