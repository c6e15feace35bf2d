#pragma once
// A script for the DOS test program PRTEST.EXE (dos/prtest.asm), step by step,
// and the answers the program records for it. The printing steps also keep what
// they send, job by job, as the print jobs the capture must make of it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr::dos {

enum class EndBy : std::uint8_t { function4Ch = 0, int20h = 1, function00h = 2, function31h = 3 };

struct Registers {
    std::uint16_t ax = 0;
    std::uint16_t bx = 0;
    std::uint16_t cx = 0;
    std::uint16_t dx = 0;
    std::uint16_t si = 0;
    std::uint16_t di = 0;
};

// One INT 17h or INT 21h call.
struct Call {
    std::uint8_t interrupt = 0x21;
    Registers in{};
    std::string data{};     // what DX or SI points at, when one of them does
    bool dataAtDx = false;
    bool dataAtSi = false;
    std::optional<int> bxSlot{};   // BX: the handle in this slot
    std::optional<int> cxSlot{};   // CX: the handle in this slot
    std::optional<int> axToSlot{}; // AX goes to this slot (FFFFh when CF is set)
};

Call biosCall(std::uint16_t ax, std::uint16_t dx);
Call dosCall(Registers in);
// Opens `name` by AH=3Ch (create), 3Dh (open for writing), 5Bh (create new) or
// 6Ch (open or create, for writing); the handle goes to `slot`.
Call openCall(std::uint8_t function, const std::string& name, int slot);
Call closeCall(int slot);
Call duplicateCall(int slot, int toSlot);     // AH=45h
Call forceDuplicateCall(int slot, int handle);  // AH=46h: `handle` becomes the slot's

// What a call step got back: the registers, the flags, DS and ES less the
// program's own segment.
struct CallAnswer {
    std::uint16_t ax, bx, cx, dx, si, di, bp, flags, ds, es;
    bool carry() const { return (flags & 1) != 0; }
    bool zero() const { return (flags & 0x40) != 0; }
    bool operator==(const CallAnswer&) const = default;
};
// A printing step: the calls whose answer was not the one expected, and the
// first such AX.
struct PrintAnswer {
    std::uint16_t bad, firstBad;
};
struct WriteAnswer {
    std::uint16_t ax, carry;
};
struct ExecAnswer {
    std::uint16_t carry, ax, childCode;  // childCode: AX of AH=4Dh afterwards
};
// The text screen as the program found it: the cursor (0-based) and the
// characters of the 25 rows.
struct ScreenAnswer {
    int cursorRow = 0;
    int cursorColumn = 0;
    std::vector<std::string> rows;
};

using StepId = std::size_t;

class PrintScript {
public:
    PrintScript();

    // Printing steps; the bytes go into the job under way.
    StepId bios(int port, std::string_view bytes);
    StepId dos05(std::string_view bytes);
    // AH=40h of all the bytes on the handle in `slot`; into the job when it is a printer's.
    StepId write(int slot, std::string_view bytes, bool printer = true);
    // `count` such calls on a printer's handle; their bytes are not kept in
    // jobs() (floodedBytes() counts them).
    StepId flood(int slot, int count, std::string_view bytes);
    std::uint64_t floodedBytes() const { return floodedBytes_; }
    // Waits until the file (a DOS name, "C:GO.TXT") is there.
    StepId await(const std::string& dosName);

    StepId call(const Call& call);
    StepId pause(int ticks);
    StepId exec(const std::string& program, const std::string& arguments);
    StepId end(EndBy how, int code);
    StepId screen();

    // Bytes another program (a child) sends to the printer meanwhile.
    void sentByAnother(std::string_view bytes);
    // The job under way ends here; a job with no bytes makes no file.
    void jobEnds();
    // The jobs the capture must make, in order.
    std::vector<std::string> jobs() const;

    const std::string& bytes() const { return bytes_; }
    std::size_t steps() const { return kinds_.size(); }

    // The answers file read back: false (and a message) when it does not hold
    // exactly one answer for each step that answers.
    bool readAnswers(const std::string& file, std::string& message);
    CallAnswer callAnswer(StepId step) const;
    PrintAnswer printAnswer(StepId step) const;
    WriteAnswer writeAnswer(StepId step) const;
    ExecAnswer execAnswer(StepId step) const;
    ScreenAnswer screenAnswer(StepId step) const;
    // The printing steps whose calls were not all answered as printed, each with
    // what it got.
    std::vector<std::string> printingFailures() const;

private:
    StepId add(std::uint8_t kind, const std::string& data);
    std::vector<std::uint16_t> words(StepId step, std::uint8_t kind) const;

    std::string bytes_;
    std::vector<std::uint8_t> kinds_;
    std::vector<std::size_t> printedLengths_;  // for each step: the bytes a printer write sends (0: none)
    std::vector<std::string> jobs_;
    std::vector<std::vector<std::uint16_t>> answers_;
    std::uint64_t floodedBytes_ = 0;
};

}  // namespace zr::dos
