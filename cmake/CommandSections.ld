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

/* The same for the code that runs only once the screen is done: the hand-off to
   the main program, its run in the DOS emulator, the collection of its print jobs
   and the lines at the end. Only the objects' own functions and strings move;
   inline functions and templates they share with the rest stay where they are
   (a copy here would be mapped with every run). The print helper's runner and the
   job store, which they use too, are with the commands' above. */
SECTIONS
{
  .text.after_screen ALIGN(0x10000) :
  {
    *libzr_main.a:HandOff.cpp.o(.text .text.unlikely)
    *libzr_main.a:EndOfRun.cpp.o(.text .text.unlikely)
    *libzr_posix.a:DosSession.cpp.o(.text .text.unlikely)
    *libzr_dossession.a:*(.text .text.unlikely)
    *libzr_posix.a:AbsolutePath.cpp.o(.text .text.unlikely)
    *libzr_posix.a:SupervisedChild.cpp.o(.text .text.unlikely)
    *libzr_posix.a:SpawnSettings.cpp.o(.text .text.unlikely)
    *libzr_posix.a:HeldSignals.cpp.o(.text .text.unlikely)
    *libzr_posix.a:QuietTerminal.cpp.o(.text .text.unlikely)
    *libzr_posix.a:EmulatorLog.cpp.o(.text .text.unlikely)
    *libzr_posix.a:SpoolCollection.cpp.o(.text .text.unlikely)
    *libzr_posix.a:Directories.cpp.o(.text .text.unlikely)
    *libzr_posix.a:PrivateDirectory.cpp.o(.text .text.unlikely)
    *libzr_posix.a:PrivatePlace.cpp.o(.text .text.unlikely)
  }
}
INSERT AFTER .text;

SECTIONS
{
  .rodata.after_screen ALIGN(0x10000) :
  {
    *libzr_main.a:HandOff.cpp.o(.rodata .rodata.str1.1 .rodata.str1.8)
    *libzr_main.a:EndOfRun.cpp.o(.rodata .rodata.str1.1 .rodata.str1.8)
    *libzr_posix.a:DosSession.cpp.o(.rodata .rodata.str1.1 .rodata.str1.8)
    *libzr_dossession.a:*(.rodata .rodata.str1.1 .rodata.str1.8)
    *libzr_posix.a:AbsolutePath.cpp.o(.rodata .rodata.str1.1 .rodata.str1.8)
    *libzr_posix.a:SupervisedChild.cpp.o(.rodata .rodata.str1.1 .rodata.str1.8)
    *libzr_posix.a:SpawnSettings.cpp.o(.rodata .rodata.str1.1 .rodata.str1.8)
    *libzr_posix.a:HeldSignals.cpp.o(.rodata .rodata.str1.1 .rodata.str1.8)
    *libzr_posix.a:QuietTerminal.cpp.o(.rodata .rodata.str1.1 .rodata.str1.8)
    *libzr_posix.a:EmulatorLog.cpp.o(.rodata .rodata.str1.1 .rodata.str1.8)
    *libzr_posix.a:SpoolCollection.cpp.o(.rodata .rodata.str1.1 .rodata.str1.8)
    *libzr_posix.a:Directories.cpp.o(.rodata .rodata.str1.1 .rodata.str1.8)
    *libzr_posix.a:PrivateDirectory.cpp.o(.rodata .rodata.str1.1 .rodata.str1.8)
    *libzr_posix.a:PrivatePlace.cpp.o(.rodata .rodata.str1.1 .rodata.str1.8)
  }
}
INSERT AFTER .rodata;
