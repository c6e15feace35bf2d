/* The code and the constant data that only the command-line commands use
   (--print, --set, --printers, --render, --test-print: the cli layer but its
   option table, the printer-code notation, the test page, the print helper's
   runner and the job store), in sections of their own, each starting on a
   boundary of 64 KiB. The linker gives them segments of their own, so that a run
   on the screen never has them in memory: the system maps a file's pages in
   blocks of up to 64 KiB around each page a program touches, and code used only
   by the commands, spread between the screen's, would be mapped with it.
   parseOptions (cli/Options.cpp) runs in every run and stays with the rest.
   Added to the default script of GNU ld (INSERT); an object missing from the
   lists only costs memory. */
SECTIONS
{
  .text.commands ALIGN(0x10000) :
  {
    EXCLUDE_FILE(*libzr_cli.a:Options.cpp.o) *libzr_cli.a:*(.text .text.*)
    *libzr_config.a:CodeNames.cpp.o(.text .text.*)
    *libzr_config.a:CodeReader.cpp.o(.text .text.*)
    *libzr_config.a:ControlNames.cpp.o(.text .text.*)
    *libzr_config.a:EntryText.cpp.o(.text .text.*)
    *libzr_config.a:PrinterPresets.cpp.o(.text .text.*)
    *libzr_config.a:PrinterTestPage.cpp.o(.text .text.*)
    *libzr_config.a:StoredConfig.cpp.o(.text .text.*)
    *libzr_posix.a:HelperProgram.cpp.o(.text .text.*)
    *libzr_posix.a:PosixPrintJobStore.cpp.o(.text .text.*)
  }
}
INSERT AFTER .text;

SECTIONS
{
  .rodata.commands ALIGN(0x10000) :
  {
    EXCLUDE_FILE(*libzr_cli.a:Options.cpp.o) *libzr_cli.a:*(.rodata .rodata.*)
    *libzr_config.a:CodeNames.cpp.o(.rodata .rodata.*)
    *libzr_config.a:CodeReader.cpp.o(.rodata .rodata.*)
    *libzr_config.a:ControlNames.cpp.o(.rodata .rodata.*)
    *libzr_config.a:EntryText.cpp.o(.rodata .rodata.*)
    *libzr_config.a:PrinterPresets.cpp.o(.rodata .rodata.*)
    *libzr_config.a:PrinterTestPage.cpp.o(.rodata .rodata.*)
    *libzr_config.a:StoredConfig.cpp.o(.rodata .rodata.*)
    *libzr_posix.a:HelperProgram.cpp.o(.rodata .rodata.*)
    *libzr_posix.a:PosixPrintJobStore.cpp.o(.rodata .rodata.*)
  }
}
INSERT AFTER .rodata;
