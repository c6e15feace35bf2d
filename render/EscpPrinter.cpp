#include "render/EscpPrinter.h"

#include <algorithm>
#include <cstdint>

#include "text/CodePage437.h"
#include "printer/EscpCommands.h"
#include "render/CodeNames.h"
#include "render/PageGeometry.h"

namespace zr {

namespace {

using escp::Action;

constexpr std::uint8_t BS = 0x08, HT = 0x09, LF = 0x0a, VT = 0x0b, FF = 0x0c, CR = 0x0d, SO = 0x0e, SI = 0x0f,
                       DC2 = 0x12, DC4 = 0x14, ESC = 0x1b;

enum class Pitch { Pica, Elite, Fifteen };

// A switch parameter: 1 or '1' turns on, 0 or '0' off, anything else changes nothing.
std::optional<bool> switchOf(std::uint8_t n) {
    if (n == 1 || n == '1') return true;
    if (n == 0 || n == '0') return false;
    return std::nullopt;
}

class EscpPrinter {
public:
    EscpPrinter(PageBuilder& pages, Ignored& ignored) : pages_(pages), ignored_(ignored) { initialise(); }

    double run(std::string_view job) {
        std::size_t i = 0;
        while (i < job.size() && !pages_.stopped()) {
            const std::uint8_t byte = static_cast<std::uint8_t>(job[i]);
            if (byte == ESC) {
                i += escape(job, i);
            } else {
                control(byte);
                ++i;
            }
        }
        return formLength_;
    }

private:
    void initialise() {
        pitch_ = Pitch::Pica;
        condensed_ = doubleWidth_ = lineDoubleWidth_ = false;
        bold_ = doubleStrike_ = italic_ = underline_ = false;
        lineSpacing_ = kPointsPerInch / 6;
        formLength_ = pages_.paper().height;
        skip_ = 0;
        leftMargin_ = 0;
        rightMargin_ = geometry::kLineWidth;
    }

    double characterPitch() const {
        if (pitch_ == Pitch::Fifteen) return 15;
        if (pitch_ == Pitch::Elite) return condensed_ ? 20 : 12;
        return condensed_ ? 120.0 / 7 : 10;
    }
    // A column of the pitch, without double width (margins are counted in these).
    double column() const { return kPointsPerInch / characterPitch(); }
    double cell() const { return column() * (doubleWidth_ || lineDoubleWidth_ ? 2 : 1); }
    TextAttributes attributes() const {
        return {.bold = bold_ || doubleStrike_, .italic = italic_, .underline = underline_};
    }

    void carriageReturn() { x_ = leftMargin_; }
    void lineFeed(double distance) {
        lineDoubleWidth_ = false;
        y_ += distance;
        if (y_ + geometry::kHeadHeight > formLength_ - skip_ + geometry::kSlack) newForm();
    }
    void newForm() {
        pages_.eject(formLength_);
        y_ = 0;
    }

    // A character that does not fit in what is left of the line is printed at the
    // start of the next; one wider than the space between the margins is not
    // printed at all. A blank is printed too: it carries the underline.
    void printCharacter(std::uint8_t code) {
        const double width = cell();
        if (width > rightMargin_ - leftMargin_ + geometry::kSlack) {
            ignored_.note(IgnoredKind::TooWide);
            return;
        }
        if (x_ + width > rightMargin_ + geometry::kSlack) {
            carriageReturn();
            lineFeed(lineSpacing_);
            if (pages_.stopped()) return;
        }
        pages_.put(x_, y_ + geometry::kBaselineDrop, width, attributes(), codePage437ToUnicode(code));
        x_ += width;
    }

    void control(std::uint8_t byte) {
        switch (byte) {
            case CR: carriageReturn(); return;
            case LF:
            case VT:
                carriageReturn();
                lineFeed(lineSpacing_);
                return;
            case FF:
                carriageReturn();
                lineDoubleWidth_ = false;
                newForm();
                return;
            case BS: x_ = std::max(leftMargin_, x_ - cell()); return;
            case HT: {
                const double stop = 8 * cell();
                const double next = leftMargin_ + (static_cast<int>((x_ - leftMargin_) / stop + geometry::kSlack) + 1) * stop;
                if (next <= rightMargin_ + geometry::kSlack) x_ = next;
                return;
            }
            case SO: lineDoubleWidth_ = true; return;
            case DC4: lineDoubleWidth_ = false; return;
            case SI: condensed_ = true; return;
            case DC2: condensed_ = false; return;
            default: break;
        }
        // The other control codes (NUL, BEL, CAN, DC1, DC3, DEL...) print nothing.
        if (byte < 0x20 || byte == 0x7f) return;
        printCharacter(byte);
    }

    // The sequence at `at`; gives its length.
    std::size_t escape(std::string_view job, std::size_t at) {
        if (at + 1 >= job.size()) {
            ignored_.note(IgnoredKind::CutShort, "ESC");
            return 1;
        }
        const std::uint8_t code = static_cast<std::uint8_t>(job[at + 1]);
        const std::string name = "ESC " + codeName(code);
        const escp::Command* command = escp::commandFor(code);
        if (!command) {
            ignored_.note(IgnoredKind::UnknownSequence, name);
            return 2;
        }
        const std::size_t length = escp::sequenceLength(job, at, *command);
        if (length == 0) {
            ignored_.note(IgnoredKind::CutShort, name);
            return job.size() - at;
        }
        const std::string_view sequence = job.substr(at, length);
        const auto parameter = [&](std::size_t index) { return static_cast<std::uint8_t>(sequence[2 + index]); };
        apply(*command, sequence, parameter, name);
        return length;
    }

    template <typename Parameter>
    void apply(const escp::Command& command, std::string_view sequence, const Parameter& n, const std::string& name) {
        switch (command.action) {
            case Action::Initialise: initialise(); return;
            case Action::Condensed: condensed_ = true; return;
            case Action::DoubleWidthLine: lineDoubleWidth_ = true; return;
            case Action::Elite: pitch_ = Pitch::Elite; return;
            case Action::Pica: pitch_ = Pitch::Pica; return;
            case Action::Fifteen: pitch_ = Pitch::Fifteen; return;
            case Action::DoubleWidth:
                if (const auto on = switchOf(n(0))) doubleWidth_ = *on;
                return;
            case Action::BoldOn: bold_ = true; return;
            case Action::BoldOff: bold_ = false; return;
            case Action::DoubleStrikeOn: doubleStrike_ = true; return;
            case Action::DoubleStrikeOff: doubleStrike_ = false; return;
            case Action::ItalicOn: italic_ = true; return;
            case Action::ItalicOff: italic_ = false; return;
            case Action::Underline:
                if (const auto on = switchOf(n(0))) underline_ = *on;
                return;
            case Action::SpacingEighth: lineSpacing_ = kPointsPerInch / 8; return;
            case Action::SpacingSevenSeventySecond: lineSpacing_ = 7; return;
            case Action::SpacingSixth: lineSpacing_ = kPointsPerInch / 6; return;
            case Action::Spacing216: lineSpacing_ = n(0) * kPointsPerInch / 216; return;
            case Action::Spacing72: lineSpacing_ = n(0) * kPointsPerInch / 72; return;
            case Action::PageLength: {
                // ESC C n: n lines of the spacing in force (1 to 127); ESC C 0 n: n
                // inches (1 to 22).
                if (n(0) != 0) {
                    if (n(0) <= 127) formLength_ = n(0) * lineSpacing_;
                } else if (n(1) >= 1 && n(1) <= 22) {
                    formLength_ = n(1) * kPointsPerInch;
                }
                formLength_ = std::max(formLength_, geometry::kHeadHeight);
                skip_ = 0;
                return;
            }
            case Action::SkipPerforation: {
                const double skip = n(0) * lineSpacing_;
                if (n(0) >= 1 && n(0) <= 127 && skip + geometry::kHeadHeight < formLength_) skip_ = skip;
                return;
            }
            case Action::CancelSkip: skip_ = 0; return;
            case Action::MasterSelect:
                pitch_ = (n(0) & 1) ? Pitch::Elite : Pitch::Pica;
                condensed_ = (n(0) & 4) != 0;
                bold_ = (n(0) & 8) != 0;
                doubleStrike_ = (n(0) & 16) != 0;
                doubleWidth_ = (n(0) & 32) != 0;
                italic_ = (n(0) & 64) != 0;
                underline_ = (n(0) & 128) != 0;
                return;
            case Action::LeftMargin: {
                const double margin = n(0) * column();
                if (margin < rightMargin_) leftMargin_ = margin;
                x_ = std::max(x_, leftMargin_);
                return;
            }
            case Action::RightMargin: {
                const double margin = std::min(n(0) * column(), geometry::kLineWidth);
                if (margin > leftMargin_) rightMargin_ = margin;
                return;
            }
            case Action::AbsolutePosition: {
                const double position = leftMargin_ + (n(0) + 256 * n(1)) * kPointsPerInch / 60;
                if (position <= rightMargin_) x_ = position;
                return;
            }
            case Action::RelativePosition: {
                const int units = static_cast<std::int16_t>(n(0) + 256 * n(1));
                const double position = x_ + units * kPointsPerInch / 120;
                if (position >= leftMargin_ && position <= rightMargin_) x_ = position;
                return;
            }
            case Action::ForwardFeed: lineFeed(n(0) * kPointsPerInch / 216); return;
            case Action::ReverseFeed: y_ = std::max(0.0, y_ - n(0) * kPointsPerInch / 216); return;
            case Action::Graphics:
                ignored_.note(IgnoredKind::Graphics, name);
                x_ = std::min(rightMargin_, x_ + escp::bitImageInches(sequence, command) * kPointsPerInch);
                return;
            case Action::NoEffect: ignored_.note(IgnoredKind::NoEffect, name); return;
        }
    }

    PageBuilder& pages_;
    Ignored& ignored_;

    double x_ = 0;  // the head, from the line's left end
    double y_ = 0;  // the head, from the form's top
    Pitch pitch_ = Pitch::Pica;
    bool condensed_ = false;
    bool doubleWidth_ = false;
    bool lineDoubleWidth_ = false;
    bool bold_ = false;
    bool doubleStrike_ = false;
    bool italic_ = false;
    bool underline_ = false;
    double lineSpacing_ = 0;
    double formLength_ = 0;
    double skip_ = 0;
    double leftMargin_ = 0;
    double rightMargin_ = 0;
};

}  // namespace

double printEscp(std::string_view job, PageBuilder& pages, Ignored& ignored) {
    EscpPrinter printer(pages, ignored);
    return printer.run(job);
}

}  // namespace zr
