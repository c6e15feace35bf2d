#include "screen/EditSequence.h"

#include "config/YesNo.h"
#include "console/Keys.h"
#include "core/Numbers.h"
#include "screen/CodeField.h"
#include "screen/EntryFields.h"
#include "screen/Layout.h"
#include "screen/LineEditor.h"
#include "screen/SaveConfig.h"

namespace zr {

namespace {

constexpr const char* kQuestion = "Is change Correct(Y/N)";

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

// A printer-code field gives the code bytes.
Outcome editPrinterCodes(Run& run, const FieldSpec& place, Bytes& value) {
    FieldEnd end = editCodeField(run, place);
    value = std::move(end.text);
    return statusOutcome(end.status);
}

// A colour is a number from 0 to 7, kept as its number text; an empty field or
// another number is asked again.
Outcome editColour(Run& run, const FieldSpec& place, Bytes& value) {
    const FieldEnd end = editLine(run, place);
    const Outcome outcome = statusOutcome(end.status);
    if (outcome != Outcome::Accepted) return outcome;
    if (end.text.empty()) return Outcome::AskAgain;
    const SingleNumber n = toSingle(textToNumber(end.text));
    if (compare(n, singleFromWhole(kLowestColour)) < 0 || compare(n, singleFromWhole(kHighestColour)) > 0)
        return Outcome::AskAgain;
    // One typed character gives a whole number from 0 to 7, shown as its digit.
    const int colour = roundToWhole(n);
    showInField(run, place, oneByte('0' + colour));
    value = numberText(colour);
    return Outcome::Accepted;
}

// A yes/no field takes Y or N (typed in either case); anything else is asked again.
Outcome editAnswer(Run& run, const FieldSpec& place, Bytes& value) {
    const FieldEnd end = editLine(run, place);
    const Outcome outcome = statusOutcome(end.status);
    if (outcome != Outcome::Accepted) return outcome;
    if (end.text != answer::kYes && end.text != answer::kNo) return Outcome::AskAgain;
    showInField(run, place, end.text);
    value = end.text;
    return Outcome::Accepted;
}

// How a field of each kind of entry is edited.
using EditRoutine = Outcome (*)(Run&, const FieldSpec&, Bytes&);

EditRoutine routineFor(EntryKind kind) {
    switch (kind) {
    case EntryKind::PrinterCodes:
        return editPrinterCodes;
    case EntryKind::Colour:
        return editColour;
    case EntryKind::Answer:
        break;
    }
    return editAnswer;
}

// Field n (counted from 1); an accepted value is kept in the new values.
Outcome editField(Run& run, int number) {
    const EntryField& field = entryFieldAt(number);
    if (field.helpFirst) showCodeHelp(run);
    Bytes value;
    const Outcome outcome = routineFor(entryAt(number).kind)(run, fieldSpecOf(number), value);
    if (outcome == Outcome::Accepted) {
        run.state.newValues.entries[static_cast<std::size_t>(number - 1)] = std::move(value);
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
        if (current > kEntryCount) {
            switch (confirm(run)) {
            case EditStatus::Yes:
                return PassEnd::Save;
            case EditStatus::Normal:
                return PassEnd::Redraw;
            case EditStatus::Escape:
                return PassEnd::Leave;
            case EditStatus::Back:
                current = entryNumber(kConfirmationBackTo);
                continue;
            }
        }
        switch (editField(run, current)) {
        case Outcome::Accepted:
            ++current;
            break;
        case Outcome::AskAgain:
            break;
        case Outcome::Escape:
            return PassEnd::Leave;
        case Outcome::Back: {
            const EntryField& field = entryFieldAt(current);
            if (field.helpBeforeBack) showCodeHelp(run);
            current = entryNumber(field.backTo);
            break;
        }
        }
    }
}

// The new values into the record, every entry as its field gave it.
void commit(RunState& state) { state.record.entries = state.newValues.entries; }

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
