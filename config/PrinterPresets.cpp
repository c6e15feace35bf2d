#include "config/PrinterPresets.h"

ZR_PLACEMENT(commands);

namespace zr {

// Each code is the one the language's documentation gives for its purpose:
//
// escp, Epson ESC/P: ESC @ (27 64) initialises the printer and FF (12) is the form
//   feed, in the Epson code table at
//   https://lprng.sourceforge.net/DISTRIB/RESOURCES/PPD/epson.htm; SI (15) starts
//   condensed print and DC2 (18) is the one code that ends it, in the Epson MX-82
//   manual, https://manualsdump.com/en/manuals/epson-mx-82_f-t-mx-82/155765/70.
// proprinter, IBM Proprinter (the Personal Printer Data Stream): nothing is sent
//   first, the printer's own start-up settings serve; FF (12) is the form feed, SI
//   (15) condensed print and DC2 (18) back to 10 characters per inch, in the IBM
//   4247 manual's appendix on the Personal Printer Data Stream,
//   https://manualarchiveguide.com/manuals/IBM-4247-A00-User-Manual-3495059?page=212,
//   and in the IBM Proprinter emulation of the DEC LG06 manual, where DC2 cancels SI.
// pcl, HP PCL: ESC E (27 69) resets the printer and belongs at the start of a job,
//   in the HP DeskJet PCL Developer's Guide, section 10.5.1,
//   https://music.manualsonline.com/manuals/mfg/hewlettpackard_1/700_11.html?p=30;
//   FF (12) moves to the top of the next page, in the PCL 5 Comparison Guide, table
//   A-3, https://www.manualshelf.com/manual/hp/q2665a/hp-pcl-pjl-reference-pcl-5-comparison-guide-english/page-227.html;
//   the pitch command ESC & k # S selects 10 characters per inch with 0 and 16.66
//   with 2, in the PCL chapter of the Brother HL-1440 manual (selecting the
//   pitch) and the Compaq 5525B PCL-II reference (table 6, 16.67),
//   https://manualsdump.com/en/manuals/compaq-5525b-31-32/128903/26. In PCL, SI
//   selects the primary font: it is no compressed print there.
// none, plain text for a queue that passes text on: only the form feed, which the
//   three languages above share.
const std::array<PrinterPreset, kPrinterPresetCount> kPrinterPresets{{
    // Dot-matrix printers speaking ESC/P, and the many compatible ones.
    {.name = "escp", .codes = {"\x1b@", "\x0c", "\x0f", "\x12"}},
    // The IBM Proprinter and compatibles.
    {.name = "proprinter", .codes = {"", "\x0c", "\x0f", "\x12"}},
    // Laser printers speaking PCL: 16.66 characters per inch compressed, 10 normal.
    {.name = "pcl", .codes = {"\x1b" "E", "\x0c", "\x1b&k2S", "\x1b&k0S"}},
    // Plain text, for a generic text queue.
    {.name = "none", .codes = {"", "\x0c", "", ""}},
}};

const PrinterPreset* findPrinterPreset(std::string_view name) {
    for (const PrinterPreset& preset : kPrinterPresets)
        if (preset.name == name) return &preset;
    return nullptr;
}

}  // namespace zr
