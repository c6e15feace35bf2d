#include "render/PclPrinter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "printer/PclGrammar.h"
#include "text/CodePage437.h"
#include "render/CodeNames.h"
#include "render/PageGeometry.h"

namespace zr {

namespace {

constexpr std::uint8_t BS = 0x08, HT = 0x09, LF = 0x0a, FF = 0x0c, CR = 0x0d, SO = 0x0e, SI = 0x0f, ESC = 0x1b;

constexpr double kDefaultPitch = 10;
constexpr double kCompressedPitch = 16.67;
constexpr double kElitePitch = 12;

// One value of a parameterised sequence and the letter that closes it.
struct Parameter {
    double value = 0;
    bool relative = false;  // written with a sign: a move from where the cursor is
    char letter = 0;        // upper case
};

struct Font {
    double pitch = kDefaultPitch;
    bool bold = false;
    bool italic = false;
};

bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

class PclPrinter {
public:
    PclPrinter(PageBuilder& pages, Ignored& ignored) : pages_(pages), ignored_(ignored) { reset(); }

    double run(std::string_view job) {
        job_ = job;
        std::size_t i = 0;
        while (i < job.size() && !pages_.stopped()) {
            const std::uint8_t byte = static_cast<std::uint8_t>(job[i]);
            if (byte == ESC) {
                i = escape(i);
            } else {
                control(byte);
                ++i;
            }
            if (afterUniversalExit_) i = skipJobLanguageLines(i);
        }
        return pageLength();
    }

private:
    double pageLength() const { return pages_.paper().height; }
    double firstBaseline() const { return std::min(pageLength(), topMargin_ + 0.75 * vmi_); }

    // The state after ESC E and at the start: 10 characters per inch, 6 lines per
    // inch, a top margin of half an inch and a text length that leaves half an inch
    // below it, margins at the ends of the line.
    void reset() {
        fonts_ = {Font{}, Font{}};
        secondary_ = false;
        hmi_ = kPointsPerInch / kDefaultPitch;
        vmi_ = kPointsPerInch / 6;
        underline_ = false;
        wrap_ = false;
        skipPerforation_ = true;
        termination_ = 0;
        leftMargin_ = 0;
        rightMargin_ = geometry::kLineWidth;
        setTopMargin(kPointsPerInch / 2);
        x_ = leftMargin_;
        y_ = firstBaseline();
    }

    void setTopMargin(double margin) {
        topMargin_ = margin;
        const double lines = std::floor((pageLength() - topMargin_ - kPointsPerInch / 2) / vmi_ + geometry::kSlack);
        textBottom_ = std::min(pageLength(), topMargin_ + std::max(1.0, lines) * vmi_);
    }

    const Font& font() const { return fonts_[secondary_ ? 1 : 0]; }
    TextAttributes attributes() const {
        return {.bold = font().bold, .italic = font().italic, .underline = underline_};
    }

    void carriageReturn() { x_ = leftMargin_; }
    void lineFeed(double fraction = 1) {
        y_ += vmi_ * fraction;
        const double bottom = skipPerforation_ ? textBottom_ : pageLength();
        if (y_ > bottom + geometry::kSlack) formFeed();
    }
    void formFeed() {
        pages_.eject(pageLength());
        y_ = firstBaseline();
    }

    // A character that would pass the right margin is not printed, unless
    // end-of-line wrap is on: then it starts the next line. One wider than the space
    // between the margins is never printed. A blank is printed too: it carries the
    // underline.
    void printCharacter(std::uint8_t code) {
        if (hmi_ > rightMargin_ - leftMargin_ + geometry::kSlack) {
            ignored_.note(IgnoredKind::TooWide);
            return;
        }
        if (x_ + hmi_ > rightMargin_ + geometry::kSlack) {
            if (!wrap_) {
                ignored_.note(IgnoredKind::PastRightEdge);
                return;
            }
            carriageReturn();
            lineFeed();
            if (pages_.stopped()) return;
        }
        pages_.put(x_, y_, hmi_, attributes(), codePage437ToUnicode(code));
        x_ += hmi_;
    }

    void control(std::uint8_t byte) {
        switch (byte) {
            case CR:
                carriageReturn();
                if (termination_ == 1 || termination_ == 3) lineFeed();
                return;
            case LF:
                if (termination_ == 2 || termination_ == 3) carriageReturn();
                lineFeed();
                return;
            case FF:
                if (termination_ == 2 || termination_ == 3) carriageReturn();
                formFeed();
                return;
            case BS: x_ = std::max(leftMargin_, x_ - hmi_); return;
            case HT: {
                const double stop = 8 * hmi_;
                const double next = leftMargin_ + (std::floor((x_ - leftMargin_) / stop + geometry::kSlack) + 1) * stop;
                x_ = std::min(next, rightMargin_);
                return;
            }
            case SO: selectFont(true); return;
            case SI: selectFont(false); return;
            default: break;
        }
        if (byte < 0x20 || byte == 0x7f) return;
        printCharacter(byte);
    }

    void selectFont(bool secondary) {
        secondary_ = secondary;
        hmi_ = kPointsPerInch / font().pitch;
    }

    // After the universal exit (ESC %-12345X), the job-language lines that follow
    // (@PJL ...) are the printer's commands, not text.
    std::size_t skipJobLanguageLines(std::size_t i) {
        afterUniversalExit_ = false;
        while (job_.substr(i, 4) == "@PJL") {
            const std::size_t end = job_.find('\n', i);
            i = end == std::string_view::npos ? job_.size() : end + 1;
        }
        return i;
    }

    // HP-GL/2 (after ESC %#B) runs to ESC %#A or a reset; its commands are vector
    // graphics, not drawn here.
    std::size_t skipVectorGraphics(std::size_t i) {
        for (std::size_t at = job_.find(ESC, i); at != std::string_view::npos; at = job_.find(ESC, at + 1)) {
            if (job_.substr(at, 2) == "\x1b" "E") return at;
            if (job_.substr(at, 2) != "\x1b%") continue;
            std::size_t j = at + 2;
            while (j < job_.size() && (isDigit(static_cast<std::uint8_t>(job_[j])) || job_[j] == '-')) ++j;
            if (j < job_.size() && job_[j] == 'A') return j + 1;
        }
        return job_.size();
    }

    // The sequence whose ESC is at `at`; gives where the job goes on.
    std::size_t escape(std::size_t at) {
        if (at + 1 >= job_.size()) {
            ignored_.note(IgnoredKind::CutShort, "ESC");
            return job_.size();
        }
        const std::uint8_t kind = static_cast<std::uint8_t>(job_[at + 1]);
        if (pcl::isParameterised(kind)) return parameterised(at, static_cast<char>(kind));
        switch (kind) {
            case 'E':
                if (pages_.marked()) pages_.eject(pageLength());
                reset();
                return at + 2;
            case '9':
                leftMargin_ = 0;
                rightMargin_ = geometry::kLineWidth;
                return at + 2;
            case '=':
                lineFeed(0.5);
                return at + 2;
            case 'Y': case 'Z': case 'z':
                ignored_.note(IgnoredKind::NoEffect, "ESC " + codeName(kind));
                return at + 2;
            default:
                ignored_.note(IgnoredKind::UnknownSequence, "ESC " + codeName(kind));
                return at + 2;
        }
    }

    // ESC, the parameterised character, an optional group letter, then values.
    std::size_t parameterised(std::size_t at, char kind) {
        std::size_t i = at + 2;
        char group = 0;
        if (i < job_.size() && pcl::isGroupLetter(static_cast<std::uint8_t>(job_[i]))) group = job_[i++];
        for (;;) {
            Parameter parameter;
            const std::size_t valueStart = i;
            const pcl::Value value = pcl::readValue(job_, i);
            parameter.value = value.number;
            parameter.relative = value.relative;
            i = value.end;
            if (i >= job_.size()) {
                ignored_.note(IgnoredKind::CutShort, sequenceName(kind, group, '#'));
                return job_.size();
            }
            const std::uint8_t letter = static_cast<std::uint8_t>(job_[i]);
            const bool last = pcl::isFinalLetter(letter);
            if (!last && !pcl::isContinuingLetter(letter)) {
                // No parameter letter: the sequence ends before this byte, which is
                // read again as data.
                ignored_.note(IgnoredKind::UnknownSequence, sequenceName(kind, group, 0));
                return std::max(i, valueStart);
            }
            parameter.letter = pcl::upperLetter(letter);
            ++i;
            i = command(kind, group, parameter, i);
            if (last || i >= job_.size() || pages_.stopped()) return i;
        }
    }

    static std::string sequenceName(char kind, char group, char letter) {
        std::string name = "ESC ";
        name += kind;
        if (group) name += group;
        name += '#';
        if (letter) name += letter;
        return name;
    }

    // Sets a horizontal or vertical position, absolute or moved by the value.
    static double position(double current, double origin, double offset, const Parameter& p) {
        return p.relative ? current + offset : origin + offset;
    }

    // Carries out one value; gives where the job goes on (after any data bytes).
    std::size_t command(char kind, char group, const Parameter& p, std::size_t next) {
        const std::string name = sequenceName(kind, group, p.letter);
        const double v = p.value;
        const auto key = [&](char k, char g, char l) { return kind == k && group == g && p.letter == l; };
        const pcl::Data data = pcl::dataAfter(kind, group, p.letter);
        if (data == pcl::Data::Skipped) {
            // Data: raster rows, downloaded fonts and patterns, configuration.
            const std::size_t bytes = static_cast<std::size_t>(std::max(0.0, v));
            ignored_.note(kind == '*' ? IgnoredKind::Graphics : IgnoredKind::NoEffect, name);
            return std::min(job_.size(), next + bytes);
        }
        if (data == pcl::Data::Printed) {
            // Transparent print data: the bytes are characters, control codes too.
            const std::size_t end = std::min(job_.size(), next + static_cast<std::size_t>(std::max(0.0, v)));
            for (std::size_t i = next; i < end && !pages_.stopped(); ++i)
                printCharacter(static_cast<std::uint8_t>(job_[i]));
            return end;
        }
        if (key('&', 'k', 'S')) {
            const int mode = static_cast<int>(v);
            const double pitch = mode == 2 ? kCompressedPitch : mode == 4 ? kElitePitch : mode == 0 ? kDefaultPitch : 0;
            if (pitch > 0) hmi_ = kPointsPerInch / pitch;
        } else if (key('&', 'k', 'H')) {
            // An HMI of 0 (every character on the last one's place) is not drawn.
            if (v > 0) hmi_ = v * kPointsPerInch / 120;
        } else if (key('&', 'k', 'G')) {
            if (v >= 0 && v <= 3) termination_ = static_cast<int>(v);
        } else if ((kind == '(' || kind == ')') && group == 's' && p.letter == 'H') {
            Font& font = fonts_[kind == ')' ? 1 : 0];
            if (v > 0) font.pitch = v;
            if ((kind == ')') == secondary_ && v > 0) hmi_ = kPointsPerInch / v;
        } else if ((kind == '(' || kind == ')') && group == 's' && p.letter == 'B') {
            fonts_[kind == ')' ? 1 : 0].bold = v > 0;
        } else if ((kind == '(' || kind == ')') && group == 's' && p.letter == 'S') {
            fonts_[kind == ')' ? 1 : 0].italic = static_cast<int>(v) == 1;
        } else if (key('&', 'l', 'D')) {
            if (v > 0 && v <= 48) vmi_ = kPointsPerInch / v;
        } else if (key('&', 'l', 'C')) {
            if (v >= 0 && v <= 126) vmi_ = v * kPointsPerInch / 48;
        } else if (key('&', 'l', 'E')) {
            if (v >= 0 && v * vmi_ < pageLength()) setTopMargin(v * vmi_);
        } else if (key('&', 'l', 'F')) {
            if (v >= 1) textBottom_ = std::min(pageLength(), topMargin_ + v * vmi_);
        } else if (key('&', 'l', 'L')) {
            skipPerforation_ = static_cast<int>(v) != 0;
        } else if (key('&', 's', 'C')) {
            wrap_ = static_cast<int>(v) == 0;
        } else if (key('&', 'd', 'D')) {
            underline_ = true;
        } else if (key('&', 'd', '@')) {
            underline_ = false;
        } else if (key('&', 'a', 'L')) {
            const double margin = std::max(0.0, v) * hmi_;
            if (margin < rightMargin_) leftMargin_ = margin;
            x_ = std::max(x_, leftMargin_);
        } else if (key('&', 'a', 'M')) {
            const double margin = std::min(geometry::kLineWidth, (std::max(0.0, v) + 1) * hmi_);
            if (margin > leftMargin_) rightMargin_ = margin;
        } else if (key('&', 'a', 'C')) {
            x_ = std::clamp(position(x_, 0, v * hmi_, p), 0.0, geometry::kLineWidth);
        } else if (key('&', 'a', 'H')) {
            x_ = std::clamp(position(x_, 0, v / 10, p), 0.0, geometry::kLineWidth);
        } else if (key('*', 'p', 'X')) {
            x_ = std::clamp(position(x_, 0, v * kPointsPerInch / 300, p), 0.0, geometry::kLineWidth);
        } else if (key('&', 'a', 'R')) {
            y_ = std::clamp(position(y_, firstBaseline(), v * vmi_, p), 0.0, pageLength());
        } else if (key('&', 'a', 'V')) {
            y_ = std::clamp(position(y_, topMargin_, v / 10, p), 0.0, pageLength());
        } else if (key('*', 'p', 'Y')) {
            y_ = std::clamp(position(y_, topMargin_, v * kPointsPerInch / 300, p), 0.0, pageLength());
        } else if (kind == '%' && group == 0 && p.letter == 'X') {
            afterUniversalExit_ = true;
            if (pages_.marked()) pages_.eject(pageLength());
            reset();
        } else if (kind == '%' && group == 0 && p.letter == 'B') {
            ignored_.note(IgnoredKind::Graphics, "ESC %#B");
            return skipVectorGraphics(next);
        } else if (kind == '*' && (group == 'r' || group == 'b' || group == 'c' || group == 'g' || group == 'v')) {
            ignored_.note(IgnoredKind::Graphics, name);
        } else {
            // Page size, orientation, copies, paper source, symbol sets, typefaces,
            // units, pushed positions and the like.
            ignored_.note(IgnoredKind::NoEffect, name);
        }
        return next;
    }

    PageBuilder& pages_;
    Ignored& ignored_;
    std::string_view job_;

    std::array<Font, 2> fonts_{};
    bool secondary_ = false;
    double hmi_ = 0;
    double vmi_ = 0;
    bool underline_ = false;
    bool wrap_ = false;
    bool skipPerforation_ = true;
    int termination_ = 0;
    double leftMargin_ = 0;
    double rightMargin_ = 0;
    double topMargin_ = 0;
    double textBottom_ = 0;
    double x_ = 0;  // the cursor, from the line's left end
    double y_ = 0;  // the cursor's baseline, from the page's top
    bool afterUniversalExit_ = false;
};

}  // namespace

double printPcl(std::string_view job, PageBuilder& pages, Ignored& ignored) {
    PclPrinter printer(pages, ignored);
    return printer.run(job);
}

}  // namespace zr
