/*
 * Parses a font once and then answers queries from the bytes it keeps. Reading goes in a fixed
 * order: the directory sets the table ranges, the metrics check the sizes that later lookups rely
 * on, and the character map is chosen last; a failure in any of these gives no font. Lookups go
 * from character to glyph number, and from there to outline, box or advance. Subsetting follows
 * composite glyphs to their components, rebuilds the outlines and their offsets under the same
 * numbers, and assembles a new file with fresh checksums.
 */
#include "print/pdf/TrueTypeFont.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zr::pdf {

namespace {

// Big-endian reads that give 0 past the end, so that a damaged table reads as
// empty instead of beyond its bytes.
std::uint32_t u8At(std::string_view bytes, std::size_t at) {
    return at < bytes.size() ? static_cast<std::uint8_t>(bytes[at]) : 0;
}
std::uint32_t u16At(std::string_view bytes, std::size_t at) {
    // A value only partly inside the bytes reads as 0 as a whole, not as its first byte.
    return at + 2 <= bytes.size() ? u8At(bytes, at) << 8 | u8At(bytes, at + 1) : 0;
}
int s16At(std::string_view bytes, std::size_t at) { return static_cast<std::int16_t>(u16At(bytes, at)); }
std::uint32_t u32At(std::string_view bytes, std::size_t at) {
    return at + 4 <= bytes.size() ? u16At(bytes, at) << 16 | u16At(bytes, at + 2) : 0;
}

void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value >> 8 & 0xff);
    out += static_cast<char>(value & 0xff);
}
void put32(std::string& out, std::uint32_t value) {
    put16(out, value >> 16);
    put16(out, value & 0xffff);
}
// Overwrites four bytes in place, so they must already exist in the string.
void set32(std::string& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(value >> (24 - 8 * i) & 0xff);
}

// The sum of the table's bytes as big-endian 32-bit words, the last padded.
std::uint32_t checksum(std::string_view data) {
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < data.size(); at += 4) {
        std::uint32_t word = 0;
        for (std::size_t i = 0; i < 4; ++i) word = word << 8 | u8At(data, at + i);
        sum += word;
    }
    return sum;
}

void padToFour(std::string& out) {
    while (out.size() % 4 != 0) out += '\0';
}

// Composite glyph flags.
constexpr std::uint32_t kArgumentsAreWords = 0x0001, kOneScale = 0x0008, kMoreComponents = 0x0020,
                        kTwoScales = 0x0040, kTwoByTwo = 0x0080;

// The tables of a subset, in the order of their tags.
constexpr std::array<const char*, 10> kSubsetTables = {"cmap", "cvt ", "fpgm", "glyf", "head",
                                                        "hhea", "hmtx", "loca", "maxp", "prep"};

// A PostScript name as a PDF name may hold it: printable ASCII without delimiters.
std::string nameCharacters(std::string_view text) {
    std::string name;
    for (char c : text)
        if (c > ' ' && c < 0x7f && std::string_view("()<>[]{}/%#").find(c) == std::string_view::npos) name += c;
    return name;
}

}  // namespace

// The view points into bytes_ and must not outlive it. substr would throw on an offset past the
// end, which readDirectory has ruled out; an absent table has offset and length 0 and gives an
// empty view. Keeping offsets instead of views lets the font be moved.
std::string_view TrueTypeFont::table(const Table& table) const {
    return std::string_view(bytes_).substr(table.offset, table.length);
}

std::optional<TrueTypeFont> TrueTypeFont::read(std::string bytes, std::string& error) {
    TrueTypeFont font;
    font.bytes_ = std::move(bytes);
    // The order matters: the second and third steps read through the table ranges that the first
    // one sets.
    for (const auto step : {&TrueTypeFont::readDirectory, &TrueTypeFont::readMetrics, &TrueTypeFont::findCharacterMap}) {
        error = (font.*step)();
        if (!error.empty()) return std::nullopt;
    }
    // The name comes last and cannot fail, so a font without a usable one is still accepted.
    font.readName();
    return font;
}

std::string TrueTypeFont::readDirectory() {
    const std::string_view b = bytes_;
    const std::uint32_t version = u32At(b, 0);
    if (version != 0x00010000 && version != 0x74727565) return "not a TrueType font";
    const std::size_t count = u16At(b, 4);
    // The header takes 12 bytes and each directory entry 16, so the loop below stays inside the
    // file once this holds.
    if (12 + 16 * count > b.size()) return "its table directory is cut short";
    struct Wanted {
        std::string_view tag;
        Table* table;
        bool needed;
    };
    const std::array<Wanted, 12> wanted = {{{"head", &head_, true},
                                            {"hhea", &hhea_, true},
                                            {"maxp", &maxp_, true},
                                            {"hmtx", &hmtx_, true},
                                            {"loca", &loca_, true},
                                            {"glyf", &glyf_, true},
                                            {"cmap", &cmap_, true},
                                            {"cvt ", &cvt_, false},
                                            {"fpgm", &fpgm_, false},
                                            {"prep", &prep_, false},
                                            {"post", &post_, false},
                                            {"name", &names_, false}}};
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 12 + 16 * i;
        const std::string_view tag = b.substr(entry, 4);
        const Table found{u32At(b, entry + 8), u32At(b, entry + 12)};
        // The sum is taken in 64 bits, as two large 32-bit values could wrap round and pass. One
        // bad range refuses the font, even for a table not wanted here.
        if (static_cast<std::uint64_t>(found.offset) + found.length > b.size())
            return "its " + std::string(tag) + " table lies outside the file";
        // Where a tag occurs twice, the later entry wins.
        for (const Wanted& one : wanted)
            if (tag == one.tag) *one.table = found;
    }
    // A needed table of length 0 counts as missing.
    for (const Wanted& one : wanted)
        if (one.needed && !one.table->present()) return "it has no " + std::string(one.tag) + " table";
    return {};
}

std::string TrueTypeFont::readMetrics() {
    const std::string_view head = table(head_), hhea = table(hhea_);
    metrics_.unitsPerEm = static_cast<int>(u16At(head, 18));
    metrics_.box = {s16At(head, 36), s16At(head, 38), s16At(head, 40), s16At(head, 42)};
    metrics_.ascent = s16At(hhea, 4);
    metrics_.descent = s16At(hhea, 6);
    // The angle is 16.16 fixed point: 0xFFF40000 is -786432, and divided by 65536 gives -12
    // degrees.
    if (post_.length >= 8) metrics_.italicAngle = static_cast<std::int32_t>(u32At(table(post_), 4)) / 65536.0;
    const int locaFormat = s16At(head, 50);
    longOffsets_ = locaFormat == 1;
    glyphCount_ = u16At(table(maxp_), 4);
    longMetrics_ = u16At(hhea, 34);
    // Short tables have read as 0 above, so everything is judged here at once. Later code relies
    // on it: advance subtracts 1 from longMetrics_, subset writes bytes 50 and 51 of head, and
    // outline reads one loca entry past its glyph. With 100 glyphs and short offsets, loca needs
    // 101 * 2 = 202 bytes.
    const bool sound = metrics_.unitsPerEm >= 16 && metrics_.unitsPerEm <= 16384 && head.size() >= 54 &&
                       (locaFormat == 0 || locaFormat == 1) && glyphCount_ > 0 && longMetrics_ > 0 &&
                       longMetrics_ <= glyphCount_ && hmtx_.length >= 4 * longMetrics_ &&
                       loca_.length >= (glyphCount_ + 1) * (longOffsets_ ? 4 : 2);
    return sound ? std::string() : "its head, hhea, maxp, hmtx or loca table is damaged";
}

// The Unicode character map: all of Unicode (format 12) where there is one, else
// the Basic Multilingual Plane (format 4).
std::string TrueTypeFont::findCharacterMap() {
    const std::string_view map = table(cmap_);
    // The format is the outer loop, so a format 12 map is taken even when a format 4 one is listed
    // before it.
    for (std::uint16_t format : {12, 4}) {
        for (std::size_t i = 0; i < u16At(map, 2); ++i) {
            const std::uint32_t platform = u16At(map, 4 + 8 * i), encoding = u16At(map, 6 + 8 * i);
            const std::uint32_t offset = u32At(map, 8 + 8 * i);
            const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
            if (unicode && u16At(map, offset) == format) {
                // Kept from the start of the file, not of cmap, because the lookups index bytes_
                // directly.
                characterMap_ = cmap_.offset + offset;
                characterMapFormat_ = format;
                return {};
            }
        }
    }
    return "it has no Unicode character map";
}

// The PostScript name (name 6), from a Macintosh or a Unicode record.
void TrueTypeFont::readName() {
    const std::string_view names = table(names_);
    const std::size_t strings = u16At(names, 4);
    // The first record that leaves any characters wins; one filtered down to nothing lets the
    // search go on.
    for (std::size_t i = 0; i < u16At(names, 2) && name_.empty(); ++i) {
        const std::size_t record = 6 + 12 * i;
        if (u16At(names, record + 6) != 6) continue;
        const std::uint32_t platform = u16At(names, record);
        // The start is clamped because substr throws past the end; a length that runs over is
        // merely cut.
        const std::string_view text =
            names.substr(std::min(names.size(), strings + u16At(names, record + 10)), u16At(names, record + 8));
        if (platform == 1) {
            name_ = nameCharacters(text);
        } else if (platform == 0 || platform == 3) {
            std::string ascii;
            // These names are big-endian 16-bit units: 00 41 adds "A", and a unit with a nonzero
            // high byte is dropped.
            for (std::size_t at = 0; at + 1 < text.size(); at += 2)
                if (text[at] == 0) ascii += text[at + 1];
            name_ = nameCharacters(ascii);
        }
    }
    if (name_.empty()) name_ = "PrintFont";
}

GlyphId TrueTypeFont::glyphByFormat4(char32_t character) const {
    if (character > 0xffff) return 0;
    const std::string_view b = bytes_;
    const std::size_t map = characterMap_;
    // The segment count is stored doubled, which is also the byte length of each of the four
    // parallel arrays.
    const std::size_t doubleSegments = u16At(b, map + 6);
    // The extra 2 steps over a padding word between the end codes and the start codes.
    const std::size_t ends = map + 14, starts = ends + doubleSegments + 2, deltas = starts + doubleSegments,
                      rangeOffsets = deltas + doubleSegments;
    // The first segment that ends at or after the character.
    std::size_t low = 0, high = doubleSegments / 2;
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (u16At(b, ends + 2 * middle) < character)
            low = middle + 1;
        else
            high = middle;
    }
    // The segment found may begin after the character, which then lies in a gap between segments
    // and has no glyph.
    if (low >= doubleSegments / 2 || u16At(b, starts + 2 * low) > character) return 0;
    const std::uint32_t delta = u16At(b, deltas + 2 * low);
    const std::uint32_t rangeOffset = u16At(b, rangeOffsets + 2 * low);
    // The delta works modulo 65536, so it can lower a number: 0x41 + 0xFFC3 = 0x10004, which gives
    // glyph 4.
    if (rangeOffset == 0) return static_cast<GlyphId>((character + delta) & 0xffff);
    // A range offset counts bytes from its own place in the array, hence the position of the entry
    // itself in the sum.
    const std::uint32_t glyph =
        u16At(b, rangeOffsets + 2 * low + rangeOffset + 2 * (character - u16At(b, starts + 2 * low)));
    // A 0 in the glyph array means no glyph and must stay 0; adding the delta would turn it into
    // some other glyph.
    return glyph == 0 ? 0 : static_cast<GlyphId>((glyph + delta) & 0xffff);
}

GlyphId TrueTypeFont::glyphByFormat12(char32_t character) const {
    const std::string_view b = bytes_;
    const std::size_t groups = characterMap_ + 16;
    // Groups are 12 bytes each, holding first character, last character and first glyph, and the
    // binary search needs them in ascending order.
    std::size_t low = 0, high = u32At(b, characterMap_ + 12);
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::size_t group = groups + 12 * middle;
        if (u32At(b, group + 4) < character) {
            low = middle + 1;
        } else if (u32At(b, group) > character) {
            high = middle;
        } else {
            // Glyphs run on with the characters: in a group from 0x100 at glyph 50, 0x105 gives
            // 55.
            const std::uint32_t glyph = u32At(b, group + 8) + (character - u32At(b, group));
            // A number over 16 bits would be cut down to an unrelated glyph by the cast.
            return glyph > 0xffff ? 0 : static_cast<GlyphId>(glyph);
        }
    }
    return 0;
}

GlyphId TrueTypeFont::glyphOf(char32_t character) const {
    const GlyphId glyph = characterMapFormat_ == 12 ? glyphByFormat12(character) : glyphByFormat4(character);
    // A damaged map can name a glyph the font does not have; it becomes the missing glyph, so
    // callers can use the result as an index below glyphCount().
    return glyph < glyphCount_ ? glyph : 0;
}

std::pair<std::uint32_t, std::uint32_t> TrueTypeFont::outline(GlyphId glyph) const {
    if (glyph >= glyphCount_) return {0, 0};
    const std::string_view loca = table(loca_);
    const auto at = [&](std::size_t index) {
        // Short offsets are stored halved: 50 means byte 100.
        return longOffsets_ ? u32At(loca, 4 * index) : 2 * u16At(loca, 2 * index);
    };
    const std::uint32_t start = at(glyph), end = at(glyph + 1u);
    // Equal offsets are how loca marks a glyph without outline. Reversed or overlong ranges are
    // treated the same, so callers can pass the result to substr unchecked.
    if (end <= start || end > glyf_.length) return {0, 0};
    return {start, end};
}

GlyphBox TrueTypeFont::box(GlyphId glyph) const {
    const auto [start, end] = outline(glyph);
    // An outline begins with a 10-byte header: the contour count, then the four box values read
    // below.
    if (end - start < 10) return {};
    const std::string_view data = table(glyf_).substr(start, end - start);
    return {s16At(data, 2), s16At(data, 4), s16At(data, 6), s16At(data, 8)};
}

int TrueTypeFont::advance(GlyphId glyph) const {
    // Glyphs past the last full metric share its advance: with 3 long metrics, glyph 10 uses
    // metric 2.
    const std::size_t metric = std::min<std::size_t>(glyph, longMetrics_ - 1);
    return static_cast<int>(u16At(table(hmtx_), 4 * metric));
}

// Works through a list of glyphs whose outlines are still to be looked at, adding the components
// it finds, so composites made of composites are followed to any depth. `used` may be shorter or
// longer than the font's glyph count; the excess is ignored.
std::vector<bool> TrueTypeFont::withComponents(const std::vector<bool>& used) const {
    std::vector<bool> kept(glyphCount_, false);
    std::vector<GlyphId> waiting{0};
    kept[0] = true;
    for (std::size_t glyph = 1; glyph < used.size() && glyph < glyphCount_; ++glyph)
        if (used[glyph]) {
            kept[glyph] = true;
            waiting.push_back(static_cast<GlyphId>(glyph));
        }
    while (!waiting.empty()) {
        const auto [start, end] = outline(waiting.back());
        waiting.pop_back();
        const std::string_view data = table(glyf_).substr(start, end - start);
        // A negative contour count marks a composite glyph, whose data is a list of components.
        if (data.size() < 10 || s16At(data, 0) >= 0) continue;  // outlines of its own
        std::uint32_t flags = kMoreComponents;
        for (std::size_t at = 10; (flags & kMoreComponents) && at + 4 <= data.size();) {
            flags = u16At(data, at);
            const GlyphId component = static_cast<GlyphId>(u16At(data, at + 2));
            // Steps over the flags and glyph number (4 bytes), the two arguments and any scale to
            // the next component. Word arguments with one scale take 4 + 4 + 2 = 10 bytes.
            at += 4 + ((flags & kArgumentsAreWords) ? 4 : 2);
            at += (flags & kOneScale) ? 2 : (flags & kTwoScales) ? 4 : (flags & kTwoByTwo) ? 8 : 0;
            // Queueing a glyph only when it is first kept makes the loop end even if components
            // refer to each other in a circle.
            if (component < glyphCount_ && !kept[component]) {
                kept[component] = true;
                waiting.push_back(component);
            }
        }
    }
    return kept;
}

// Glyph numbers do not change, so the character map, advances and glyph count can be copied as
// they are; only glyf, loca and two fields of head are rewritten.
std::string TrueTypeFont::subset(const std::vector<bool>& used) const {
    const std::vector<bool> kept = withComponents(used);
    std::string glyf, loca;
    for (std::size_t glyph = 0; glyph < glyphCount_; ++glyph) {
        // The offset is written for dropped glyphs too. Theirs equals the next glyph's, which
        // makes them empty and keeps every later number in place.
        put32(loca, static_cast<std::uint32_t>(glyf.size()));
        if (!kept[glyph]) continue;
        const auto [start, end] = outline(static_cast<GlyphId>(glyph));
        glyf += table(glyf_).substr(start, end - start);
        padToFour(glyf);
    }
    // The closing entry gives the last glyph its end.
    put32(loca, static_cast<std::uint32_t>(glyf.size()));
    std::string head(table(head_));
    // The field must be 0 while the checksums of head and of the file are taken.
    set32(head, 8, 0);  // the whole file's checksum, set below
    head[50] = 0;
    head[51] = 1;  // long offsets in loca

    std::vector<std::pair<std::string_view, std::string>> tables;
    // The directory has to be sorted by tag, and this list sets that order. Optional tables the
    // font lacks match no branch and are left out.
    for (const char* tag : kSubsetTables) {
        const std::string_view name(tag);
        if (name == "glyf") tables.emplace_back(name, std::move(glyf));
        else if (name == "loca") tables.emplace_back(name, std::move(loca));
        else if (name == "head") tables.emplace_back(name, std::move(head));
        else if (name == "cmap") tables.emplace_back(name, std::string(table(cmap_)));
        else if (name == "cvt " && cvt_.present()) tables.emplace_back(name, std::string(table(cvt_)));
        else if (name == "fpgm" && fpgm_.present()) tables.emplace_back(name, std::string(table(fpgm_)));
        else if (name == "prep" && prep_.present()) tables.emplace_back(name, std::string(table(prep_)));
        else if (name == "hhea") tables.emplace_back(name, std::string(table(hhea_)));
        else if (name == "hmtx") tables.emplace_back(name, std::string(table(hmtx_)));
        else if (name == "maxp") tables.emplace_back(name, std::string(table(maxp_)));
    }

    const std::uint32_t count = static_cast<std::uint32_t>(tables.size());
    // The directory header holds values for a binary search, built on the largest power of two
    // within the count. Ten tables give power 8 and log 3, so 128, 3 and 160 - 128 = 32 are
    // written.
    std::uint32_t power = 1, log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    std::string file;
    put32(file, 0x00010000);
    put16(file, count);
    put16(file, power * 16);
    put16(file, log);
    put16(file, count * 16 - power * 16);
    std::uint32_t offset = 12 + 16 * count;
    std::size_t headAt = 0;
    for (const auto& [tag, data] : tables) {
        file += tag;
        put32(file, checksum(data));
        put32(file, offset);
        put32(file, static_cast<std::uint32_t>(data.size()));
        if (tag == "head") headAt = offset;
        // Rounded up just as padToFour pads the data below, or the offsets would drift from the
        // tables: 54 bytes occupy 56. The length written stays unpadded.
        offset += static_cast<std::uint32_t>((data.size() + 3) / 4 * 4);
    }
    for (const auto& [tag, data] : tables) {
        file += data;
        padToFour(file);
    }
    // Done once all bytes are in place, since any later change would spoil it. head starts at a
    // multiple of four, so this field is one whole word of the sum, and filling it brings the
    // file's checksum to exactly the constant.
    set32(file, headAt + 8, 0xb1b0afbau - checksum(file));
    return file;
}

}  // namespace zr::pdf
