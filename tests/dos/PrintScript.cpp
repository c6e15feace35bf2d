#include "tests/dos/PrintScript.h"

#include <gtest/gtest.h>

namespace zr::dos {

namespace {

enum Kind : std::uint8_t {
    kPrint17 = 1, kPrint05 = 2, kWrite = 3, kCall = 4, kPause = 5, kExec = 6, kEnd = 7, kScreen = 8, kFlood = 9, kAwait = 10
};

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

// The answer's size in words for each kind of step.
std::size_t answerWords(std::uint8_t kind) {
    switch (kind) {
        case kPrint17:
        case kPrint05:
        case kWrite:
        case kFlood:
            return 2;
        case kCall:
            return 10;
        case kExec:
            return 3;
        case kScreen:
            return 1 + kScreenRows * kScreenColumns;
        default:
            return 0;
    }
}

// What a step holds at most (the program's buffer).
constexpr std::size_t kDataMax = 8192;

void putWord(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

std::uint8_t slotByte(const std::optional<int>& slot) { return static_cast<std::uint8_t>(slot.value_or(0)); }

}  // namespace

Call biosCall(std::uint16_t ax, std::uint16_t dx) {
    Call call;
    call.interrupt = 0x17;
    call.in.ax = ax;
    call.in.dx = dx;
    return call;
}

Call dosCall(Registers in) {
    Call call;
    call.in = in;
    return call;
}

Call openCall(std::uint8_t function, const std::string& name, int slot) {
    Call call;
    call.data = name + '\0';
    call.axToSlot = slot;
    if (function == 0x6C) {
        call.in = {.ax = 0x6C00, .bx = 0x0001, .cx = 0, .dx = 0x0011};  // write only; open, else create
        call.dataAtSi = true;
    } else {
        call.in.ax = function == 0x3D ? 0x3D01 : static_cast<std::uint16_t>(function << 8);
        call.dataAtDx = true;
    }
    return call;
}

Call closeCall(int slot) {
    Call call;
    call.in.ax = 0x3E00;
    call.bxSlot = slot;
    return call;
}

Call duplicateCall(int slot, int toSlot) {
    Call call;
    call.in.ax = 0x4500;
    call.bxSlot = slot;
    call.axToSlot = toSlot;
    return call;
}

Call forceDuplicateCall(int slot, int handle) {
    Call call;
    call.in.ax = 0x4600;
    call.in.cx = static_cast<std::uint16_t>(handle);
    call.bxSlot = slot;
    return call;
}

PrintScript::PrintScript() : jobs_(1) {}

StepId PrintScript::add(std::uint8_t kind, const std::string& data) {
    EXPECT_LE(data.size(), kDataMax) << "a step too long for PRTEST";
    bytes_ += static_cast<char>(kind);
    putWord(bytes_, static_cast<std::uint16_t>(data.size()));
    bytes_ += data;
    kinds_.push_back(kind);
    printedLengths_.push_back(0);
    return kinds_.size() - 1;
}

StepId PrintScript::bios(int port, std::string_view bytes) {
    jobs_.back() += bytes;
    return add(kPrint17, static_cast<char>(port) + std::string(bytes));
}

StepId PrintScript::dos05(std::string_view bytes) {
    jobs_.back() += bytes;
    return add(kPrint05, std::string(bytes));
}

StepId PrintScript::write(int slot, std::string_view bytes, bool printer) {
    if (printer) jobs_.back() += bytes;
    const StepId step = add(kWrite, static_cast<char>(slot) + std::string(bytes));
    if (printer) printedLengths_[step] = bytes.size();
    return step;
}

StepId PrintScript::flood(int slot, int count, std::string_view bytes) {
    floodedBytes_ += static_cast<std::uint64_t>(count) * bytes.size();
    std::string data(1, static_cast<char>(slot));
    putWord(data, static_cast<std::uint16_t>(count));
    return add(kFlood, data + std::string(bytes));
}

StepId PrintScript::await(const std::string& dosName) { return add(kAwait, dosName + std::string(1, '\0')); }

StepId PrintScript::call(const Call& call) {
    std::string data;
    data += static_cast<char>(call.interrupt);
    data += static_cast<char>((call.dataAtDx ? 1 : 0) | (call.dataAtSi ? 2 : 0) | (call.bxSlot ? 4 : 0) |
                              (call.cxSlot ? 8 : 0) | (call.axToSlot ? 16 : 0));
    data += static_cast<char>(slotByte(call.bxSlot));
    data += static_cast<char>(slotByte(call.cxSlot));
    data += static_cast<char>(slotByte(call.axToSlot));
    for (std::uint16_t value : {call.in.ax, call.in.bx, call.in.cx, call.in.dx, call.in.si, call.in.di})
        putWord(data, value);
    data += call.data;
    return add(kCall, data);
}

StepId PrintScript::pause(int ticks) {
    std::string data;
    putWord(data, static_cast<std::uint16_t>(ticks));
    return add(kPause, data);
}

StepId PrintScript::exec(const std::string& program, const std::string& arguments) {
    const std::string tail = " " + arguments;
    return add(kExec, program + '\0' + static_cast<char>(tail.size()) + tail + '\r');
}

StepId PrintScript::end(EndBy how, int code) {
    return add(kEnd, std::string{static_cast<char>(how), static_cast<char>(code)});
}

StepId PrintScript::screen() { return add(kScreen, ""); }

void PrintScript::sentByAnother(std::string_view bytes) { jobs_.back() += bytes; }

void PrintScript::jobEnds() {
    if (!jobs_.back().empty()) jobs_.emplace_back();
}

std::vector<std::string> PrintScript::jobs() const {
    std::vector<std::string> jobs;
    for (const std::string& job : jobs_)
        if (!job.empty()) jobs.push_back(job);
    return jobs;
}

bool PrintScript::readAnswers(const std::string& file, std::string& message) {
    answers_.assign(kinds_.size(), {});
    std::size_t at = 0;
    for (std::size_t step = 0; step < kinds_.size(); ++step) {
        const std::size_t count = answerWords(kinds_[step]);
        if (at + 2 * count > file.size()) {
            message = "the answers end at step " + std::to_string(step) + " of " + std::to_string(kinds_.size());
            return false;
        }
        for (std::size_t i = 0; i < count; ++i, at += 2)
            answers_[step].push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(file[at]) |
                                                                 static_cast<unsigned char>(file[at + 1]) << 8));
    }
    if (at != file.size()) {
        message = std::to_string(file.size() - at) + " bytes of answers more than the steps have";
        return false;
    }
    return true;
}

std::vector<std::uint16_t> PrintScript::words(StepId step, std::uint8_t kind) const {
    if (step >= answers_.size() || kinds_[step] != kind) {
        ADD_FAILURE() << "step " << step << " has no answer of that kind";
        return std::vector<std::uint16_t>(answerWords(kind), 0);
    }
    return answers_[step];
}

CallAnswer PrintScript::callAnswer(StepId step) const {
    const auto w = words(step, kCall);
    return {w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9]};
}

PrintAnswer PrintScript::printAnswer(StepId step) const {
    const std::uint8_t kind = kinds_.at(step);
    const auto w = words(step, kind == kPrint05 || kind == kFlood ? kind : std::uint8_t{kPrint17});
    return {w[0], w[1]};
}

WriteAnswer PrintScript::writeAnswer(StepId step) const {
    const auto w = words(step, kWrite);
    return {w[0], w[1]};
}

ExecAnswer PrintScript::execAnswer(StepId step) const {
    const auto w = words(step, kExec);
    return {w[0], w[1], w[2]};
}

ScreenAnswer PrintScript::screenAnswer(StepId step) const {
    const auto w = words(step, kScreen);
    ScreenAnswer screen{.cursorRow = w[0] >> 8, .cursorColumn = w[0] & 0xFF, .rows = {}};
    for (int row = 0; row < kScreenRows; ++row) {
        std::string text;
        for (int column = 0; column < kScreenColumns; ++column)
            text += static_cast<char>(w[1 + static_cast<std::size_t>(row * kScreenColumns + column)] & 0xFF);
        screen.rows.push_back(text);
    }
    return screen;
}

std::vector<std::string> PrintScript::printingFailures() const {
    std::vector<std::string> failures;
    for (StepId step = 0; step < kinds_.size() && step < answers_.size(); ++step) {
        const std::vector<std::uint16_t>& w = answers_[step];
        const std::string at = "step " + std::to_string(step) + ": ";
        if ((kinds_[step] == kPrint17 || kinds_[step] == kPrint05 || kinds_[step] == kFlood) && w[0] != 0)
            failures.push_back(at + std::to_string(w[0]) + " calls answered otherwise, the first AX=" +
                               std::to_string(w[1]));
        if (kinds_[step] == kWrite && printedLengths_[step] != 0 && (w[0] != printedLengths_[step] || w[1] != 0))
            failures.push_back(at + "AX=" + std::to_string(w[0]) + " CF=" + std::to_string(w[1]) + " for " +
                               std::to_string(printedLengths_[step]) + " bytes");
    }
    return failures;
}

}  // namespace zr::dos
