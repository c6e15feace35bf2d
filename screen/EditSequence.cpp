#include "screen/EditSequence.h"

#include <array>

#include "config/Numbers.h"
#include "console/Keys.h"
#include "screen/CodeField.h"
#include "screen/Layout.h"
#include "screen/LineEditor.h"
#include "screen/SaveConfig.h"

namespace zr {

namespace {

constexpr const char* kQuestion = "Is change Correct(Y/N)";
constexpr int kLowestColour = 0;
constexpr int kHighestColour = 7;

// What a field routine gives when the field is accepted: the text or bytes, and for
// a colour field its number.
struct Accepted {
    Bytes text;
    SingleNumber number;
};

using Keep = void (*)(NewValues&, const Accepted&);

enum class Routine { PrinterCodes, Colour, YesNo };

struct Field {
    Routine routine;
    FieldSpec fieldSpec;
    int backTo;           // the field that Ctrl+Left arrow leads to
    bool helpBeforeBack;  // Back shows the help lines before that field
    bool helpFirst;       // the field shows the help lines before it is edited
    bool clearsHelp;      // accepting the field removes the help lines
    Keep keep;            // where the accepted value is kept until the commit
};

constexpr std::array<Field, 8> kFields{{
    {Routine::PrinterCodes, {24, 11, 33}, 1, true, false, false,
     [](NewValues& v, const Accepted& a) { v.codes[0] = a.text; }},
    {Routine::PrinterCodes, {12, 12, 33}, 1, true, false, false,
     [](NewValues& v, const Accepted& a) { v.codes[1] = a.text; }},
    {Routine::PrinterCodes, {20, 13, 33}, 2, false, false, false,
     [](NewValues& v, const Accepted& a) { v.codes[2] = a.text; }},
    {Routine::PrinterCodes, {20, 14, 33}, 3, false, true, true,
     [](NewValues& v, const Accepted& a) { v.codes[3] = a.text; }},
    {Routine::Colour, {1, 20, 25}, 4, false, false, false,
     [](NewValues& v, const Accepted& a) { v.color1Text = numberText(roundToWhole(a.number)); }},
    {Routine::Colour, {1, 21, 25}, 5, false, false, false,
     [](NewValues& v, const Accepted& a) { v.color2Number = a.number; }},
    {Routine::YesNo, {1, 20, 62}, 6, false, false, false,
     [](NewValues& v, const Accepted& a) { v.colorOn = a.text; }},
    {Routine::YesNo, {1, 21, 62}, 7, false, false, false,
     [](NewValues& v, const Accepted& a) { v.brandPc = a.text; }},
}};
constexpr int kFieldCount = static_cast<int>(kFields.size());
constexpr int kConfirmationBackTo = 6;

enum class Outcome { Accepted, AskAgain, Escape, Back };

Outcome statusOutcome(EditStatus status) {
    if (status == EditStatus::Escape) return Outcome::Escape;
    if (status == EditStatus::Back) return Outcome::Back;
    return Outcome::Accepted;
}

// The accepted value shown again in the field, in place of what was typed.
void showInField(Run& run, const FieldSpec& fieldSpec, const Bytes& text) {
    run.screen.locate(fieldSpec.row, fieldSpec.column);
    run.screen.printText(text);
    run.screen.endLine();
}

Outcome editPrinterCodes(Run& run, Accepted& accepted) {
    editCodeField(run);
    accepted.text = run.state.codeResult;
    return statusOutcome(run.state.status);
}

Outcome editColour(Run& run, const FieldSpec& fieldSpec, Accepted& accepted) {
    editLine(run);
    const Outcome outcome = statusOutcome(run.state.status);
    if (outcome != Outcome::Accepted) return outcome;
    const Bytes& typed = run.state.currentKey;
    if (typed.empty()) return Outcome::AskAgain;
    const SingleNumber n = toSingle(textToNumber(typed));
    if (compare(n, singleFromWhole(kLowestColour)) < 0 || compare(n, singleFromWhole(kHighestColour)) > 0)
        return Outcome::AskAgain;
    // One typed character gives a whole number from 0 to 7, shown as its digit.
    showInField(run, fieldSpec, oneByte('0' + roundToWhole(n)));
    accepted.number = n;
    return Outcome::Accepted;
}

Outcome editYesNo(Run& run, const FieldSpec& fieldSpec, Accepted& accepted) {
    editLine(run);
    const Outcome outcome = statusOutcome(run.state.status);
    if (outcome != Outcome::Accepted) return outcome;
    const Bytes& typed = run.state.currentKey;
    if (typed.empty()) return Outcome::AskAgain;
    if (typed != run.state.yesText && typed != run.state.noText) return Outcome::AskAgain;
    showInField(run, fieldSpec, typed);
    accepted.text = typed;
    return Outcome::Accepted;
}

Outcome editField(Run& run, const Field& field) {
    if (field.helpFirst) showCodeHelp(run);
    run.state.fieldSpec = field.fieldSpec;
    Accepted accepted;
    Outcome outcome = Outcome::AskAgain;
    switch (field.routine) {
    case Routine::PrinterCodes:
        outcome = editPrinterCodes(run, accepted);
        break;
    case Routine::Colour:
        outcome = editColour(run, field.fieldSpec, accepted);
        break;
    case Routine::YesNo:
        outcome = editYesNo(run, field.fieldSpec, accepted);
        break;
    }
    if (outcome == Outcome::Accepted) {
        field.keep(run.state.newValues, accepted);
        if (field.clearsHelp) clearCodeHelp(run);
    }
    return outcome;
}

enum class PassEnd { Leave, Redraw, Save };

// The question on the row below the empty line after the brand answer.
EditStatus confirm(Run& run) {
    run.screen.endLine();
    run.screen.printText(kQuestion);
    askYesNo(run, run.state.yesText);
    if (run.state.status == EditStatus::Yes) {
        run.screen.printText(run.state.currentKey);
        run.screen.endLine();
    }
    return run.state.status;
}

// One pass through the fields and the confirmation, starting at field 1.
PassEnd workThroughFields(Run& run) {
    int current = 1;
    for (;;) {
        if (current > kFieldCount) {
            switch (confirm(run)) {
            case EditStatus::Yes:
                return PassEnd::Save;
            case EditStatus::Normal:
                return PassEnd::Redraw;
            case EditStatus::Escape:
                return PassEnd::Leave;
            case EditStatus::Back:
                current = kConfirmationBackTo;
                continue;
            }
        }
        const Field& field = kFields[static_cast<std::size_t>(current - 1)];
        switch (editField(run, field)) {
        case Outcome::Accepted:
            ++current;
            break;
        case Outcome::AskAgain:
            break;
        case Outcome::Escape:
            return PassEnd::Leave;
        case Outcome::Back:
            if (field.helpBeforeBack) showCodeHelp(run);
            current = field.backTo;
            break;
        }
    }
}

void commit(RunState& state) {
    const NewValues& values = state.newValues;
    ConfigRecord& record = state.record;
    for (std::size_t i = 0; i < values.codes.size(); ++i) record.entries[i] = values.codes[i];
    record.color1() = values.color1Text;
    record.color2() = numberText(roundToWhole(values.color2Number));
    record.colorOn() = values.colorOn;
    record.brandPc() = values.brandPc;
}

}  // namespace

void askYesNo(Run& run, const Bytes& defaultAnswer) {
    RunState& state = run.state;
    for (;;) {
        const Bytes key = run.keyboard.readKeyFlushed(state.status);
        state.currentKey = key;
        if (state.status == EditStatus::Escape) return;
        state.status = key == state.yesText ? EditStatus::Yes : EditStatus::Normal;
        if (keys::isCtrlLeft(key)) {
            state.currentKey.clear();
            state.status = EditStatus::Back;
            return;
        }
        if (key == state.yesText || key == state.noText) return;
        if (byteAt(key, 0) != keys::kEnter) continue;  // ignored without echo
        state.currentKey = defaultAnswer;
        state.status = defaultAnswer == state.yesText ? EditStatus::Yes : EditStatus::Normal;
        return;
    }
}

void runConfigScreen(Run& run) {
    for (;;) {
        // Every pass starts from the record; values typed in an earlier pass are gone.
        run.state.newValues = {};
        drawConfigScreen(run);
        showCodeHelp(run);
        switch (workThroughFields(run)) {
        case PassEnd::Leave:
            return;
        case PassEnd::Redraw:
            continue;
        case PassEnd::Save:
            commit(run.state);
            saveConfig(run);
            run.state.handler = FailureHandler::LeaveScreen;
            return;
        }
    }
}

}  // namespace zr
