#pragma once
// Turns the bytes a terminal sends for key presses into keys as the PC keyboard
// BIOS reports them: (character code, scan code), character code 0 for an extended
// key. It knows the common forms of today's terminals (xterm and its modifier
// parameters, SS3 keys, rxvt, the Linux console) and takes further sequences from the
// terminal's description. Complete escape sequences it does not know are swallowed
// whole, and so is one longer than 32 bytes, however it arrives. A lone ESC stays
// pending until the caller says the wait for more is over. The keys do not depend on
// how the bytes are split into feeds.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/KeyboardDevice.h"
#include "terminal/PcKeys.h"

namespace zr {

class KeyDecoder {
public:
    // utf8: bytes from 128 up are UTF-8; each character becomes its code page 437
    // code, or nothing where the code page lacks it. Otherwise such bytes are dropped.
    explicit KeyDecoder(bool utf8 = true);

    // A sequence named by the terminal's description; an exact match takes
    // precedence over the built-in forms. It must be ESC '[' or ESC 'O' and the rest
    // of a complete sequence in the usual grammar, ESC and one ASCII byte, or a single
    // byte; other sequences are ignored.
    void addSequence(std::string_view bytes, TermKey key, unsigned modifiers = 0);

    // Gives the modifier keys held down now (modifier bits), for a terminal whose
    // cursor keys come without them (the Linux console). Asked each time an arrow,
    // Home, End, PgUp, PgDn, Ins or Del key is decoded in its plain form; the key
    // then becomes the one with those modifiers (Ctrl+Left: 0 115).
    using ModifierProbe = std::function<unsigned()>;
    void setModifierProbe(ModifierProbe probe) { probe_ = std::move(probe); }

    // Decodes the bytes, appending keys. A beginning of a possible longer sequence is
    // held back until more bytes or expire() come.
    void feed(std::string_view bytes, std::vector<Key>& keys);
    // Whether bytes are held back (an ESC on its own, a sequence or character cut short).
    bool pending() const { return !held_.empty(); }
    // No more bytes came in time: what is held back is taken as it stands (ESC alone
    // is the Escape key; ESC [ and ESC O are Alt+[ and Alt+O; longer parts are dropped).
    void expire(std::vector<Key>& keys);

private:
    struct Press {
        TermKey key;
        unsigned modifiers;
    };
    // Where a sequence too long to hold stands when its bytes are dropped: the rest
    // of it is swallowed as it comes, up to and with its final byte.
    enum class Overlong { No, Parameters, Intermediates };

    // What the decoder makes of the bytes at the front: nothing yet (more bytes are
    // needed), a key from the first `length` bytes, or `length` bytes skipped (of a
    // sequence too long to hold, whose rest is then swallowed as it comes).
    struct Step {
        bool complete = false;   // false: more bytes are needed
        std::size_t length = 0;  // bytes taken
        bool hasKey = false;
        Key key{};
        Overlong overlong = Overlong::No;  // the sequence goes on past the bytes taken
        bool csi = false;                   // ... and is an ESC [ one

        static Step needMore() { return {}; }
        static Step decoded(std::size_t length, Key key) {
            return {.complete = true, .length = length, .hasKey = true, .key = key};
        }
        static Step skip(std::size_t length) { return {.complete = true, .length = length}; }
    };

    void drain(bool atEnd, std::vector<Key>& keys);
    // Swallows the rest of a sequence too long to hold; the bytes taken.
    std::size_t swallowRest(std::string_view bytes);
    Step parse(std::string_view bytes, bool atEnd) const;
    Step parseEscape(std::string_view bytes, bool atEnd) const;
    Step parseIntroduced(std::string_view bytes, bool atEnd, unsigned extraModifiers) const;
    Step parseUtf8(std::string_view bytes, bool atEnd) const;
    Step singleByte(std::uint8_t byte) const;
    Key withProbedModifiers(Key key) const;

    bool utf8_;
    std::string held_;
    Overlong overlong_ = Overlong::No;
    bool overlongCsi_ = false;
    std::map<std::string, Press, std::less<>> sequences_;
    ModifierProbe probe_;
};

}  // namespace zr
