#include "screen/EditSequence.h"

#include <array>

#include "config/YesNo.h"
#include "console/Keys.h"
#include "runtime/Numbers.h"
#include "screen/CodeField.h"
#include "screen/InputFields.h"
#include "screen/Layout.h"
#include "screen/LineEditor.h"
#include "screen/SaveConfig.h"

namespace zr {

namespace {

constexpr const char* kQuestion = "Is change Correct(Y/N)";
constexpr int kLowestColour = 0;
constexpr int kHighestColour = 7;

// The value an accepted field gives: the code bytes or the answer, and for a
// colour field its number.
struct FieldValue {
    Bytes text;
    int colour = 0;
};

// Where an accepted field's value is kept until the commit.
using Keep = void (*)(NewValues&, const FieldValue&);

enum class Routine { PrinterCodes, Colour, YesNo };

struct Field {
    Routine routine;
    FieldSpec place;              // where the field stands and how long it is
    int backTo;                   // the field that Ctrl+Left arrow leads to
    bool helpBeforeBack = false;  // Back shows the help lines before that field
    bool helpFirst = false;       // the field shows the help lines before it is edited
    bool clearsHelp = false;      // accepting the field removes the help lines
    Keep keep;
};

constexpr std::array<Field, 8> kFields{{
    {.routine = Routine::PrinterCodes, .place = kInputFields[0], .backTo = 1,
     .helpBeforeBack = true, .keep = [](NewValues& v, const FieldValue& f) { v.codes[0] = f.text; }},
    {.routine = Routine::PrinterCodes, .place = kInputFields[1], .backTo = 1,
     .helpBeforeBack = true, .keep = [](NewValues& v, const FieldValue& f) { v.codes[1] = f.text; }},
    {.routine = Routine::PrinterCodes, .place = kInputFields[2], .backTo = 2,
     .keep = [](NewValues& v, const FieldValue& f) { v.codes[2] = f.text; }},
    {.routine = Routine::PrinterCodes, .place = kInputFields[3], .backTo = 3,
     .helpFirst = true, .clearsHelp = true, .keep = [](NewValues& v, const FieldValue& f) { v.codes[3] = f.text; }},
    {.routine = Routine::Colour, .place = kInputFields[4], .backTo = 4,
     .keep = [](NewValues& v, const FieldValue& f) { v.color1 = f.colour; }},
    {.routine = Routine::Colour, .place = kInputFields[5], .backTo = 5,
     .keep = [](NewValues& v, const FieldValue& f) { v.color2 = f.colour; }},
    {.routine = Routine::YesNo, .place = kInputFields[6], .backTo = 6,
     .keep = [](NewValues& v, const FieldValue& f) { v.colorOn = f.text; }},
    {.routine = Routine::YesNo, .place = kInputFields[7], .backTo = 7,
     .keep = [](NewValues& v, const FieldValue& f) { v.brandPc = f.text; }},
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
void showInField(Run& run, const FieldSpec& place, const Bytes& text) {
    run.screen.locate(place.row, place.column);
    run.screen.printText(text);
    run.screen.endLine();
}

Outcome editPrinterCodes(Run& run, const FieldSpec& place, FieldValue& value) {
    FieldEnd end = editCodeField(run, place);
    value.text = std::move(end.text);
    return statusOutcome(end.status);
}

// A colour is a number from 0 to 7; an empty field or another number is asked again.
Outcome editColour(Run& run, const FieldSpec& place, FieldValue& value) {
    const FieldEnd end = editLine(run, place);
    const Outcome outcome = statusOutcome(end.status);
    if (outcome != Outcome::Accepted) return outcome;
    if (end.text.empty()) return Outcome::AskAgain;
    const SingleNumber n = toSingle(textToNumber(end.text));
    if (compare(n, singleFromWhole(kLowestColour)) < 0 || compare(n, singleFromWhole(kHighestColour)) > 0)
        return Outcome::AskAgain;
    // One typed character gives a whole number from 0 to 7, shown as its digit.
    value.colour = roundToWhole(n);
    showInField(run, place, oneByte('0' + value.colour));
    return Outcome::Accepted;
}

// A yes/no field takes Y or N (typed in either case); anything else is asked again.
Outcome editYesNo(Run& run, const FieldSpec& place, FieldValue& value) {
    const FieldEnd end = editLine(run, place);
    const Outcome outcome = statusOutcome(end.status);
    if (outcome != Outcome::Accepted) return outcome;
    if (end.text != answer::kYes && end.text != answer::kNo) return Outcome::AskAgain;
    showInField(run, place, end.text);
    value.text = end.text;
    return Outcome::Accepted;
}

Outcome editField(Run& run, const Field& field) {
    if (field.helpFirst) showCodeHelp(run);
    FieldValue value;
    Outcome outcome = Outcome::AskAgain;
    switch (field.routine) {
    case Routine::PrinterCodes:
        outcome = editPrinterCodes(run, field.place, value);
        break;
    case Routine::Colour:
        outcome = editColour(run, field.place, value);
        break;
    case Routine::YesNo:
        outcome = editYesNo(run, field.place, value);
        break;
    }
    if (outcome == Outcome::Accepted) {
        field.keep(run.state.newValues, value);
        if (field.clearsHelp) clearCodeHelp(run);
    }
    return outcome;
}

enum class PassEnd { Leave, Redraw, Save };

// The question on the row below the empty line after the brand answer.
EditStatus confirm(Run& run) {
    run.screen.endLine();
    run.screen.printText(kQuestion);
    const FieldEnd answer = askYesNo(run, answer::kYes);
    if (answer.status == EditStatus::Yes) {
        run.screen.printText(answer.text);
        run.screen.endLine();
    }
    return answer.status;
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

// The new values into the record: the codes as they are, the colours as their
// number texts (" 3"), the answers as they are.
void commit(RunState& state) {
    const NewValues& values = state.newValues;
    ConfigRecord& record = state.record;
    for (std::size_t i = 0; i < values.codes.size(); ++i) record.entries[i] = values.codes[i];
    record.color1() = numberText(values.color1);
    record.color2() = numberText(values.color2);
    record.colorOn() = values.colorOn;
    record.brandPc() = values.brandPc;
}

bool isAnswer(const Key& key, const char* answerText) {
    return !keys::isExtended(key) && oneByte(key.code) == answerText;
}

}  // namespace

FieldEnd askYesNo(Run& run, const Bytes& defaultAnswer) {
    for (;;) {
        const KeyRead read = run.keyboard.readKeyFlushed();
        if (read.status == EditStatus::Escape) return {EditStatus::Escape, keys::keyText(read.key)};
        if (keys::isCtrlLeft(read.key)) return {EditStatus::Back, {}};
        if (isAnswer(read.key, answer::kYes)) return {EditStatus::Yes, answer::kYes};
        if (isAnswer(read.key, answer::kNo)) return {EditStatus::Normal, answer::kNo};
        if (!keys::isEnter(read.key)) continue;  // ignored without echo
        return {defaultAnswer == answer::kYes ? EditStatus::Yes : EditStatus::Normal, defaultAnswer};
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
