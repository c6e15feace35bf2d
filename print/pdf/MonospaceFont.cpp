/*
 * Asks fontconfig for each of the four styles in turn and collects the files it names. A face
 * counts only when the family matches exactly and the file can be read. The first face that fails
 * ends the search with one line in error, so a caller never gets a partial set.
 */
#include "print/pdf/MonospaceFont.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <memory>

namespace zr {

namespace {

// In the order of FontFace, as the index here is also the index into files.
constexpr std::array<const char*, 4> kStyles = {"Book", "Bold", "Oblique", "Bold Oblique"};

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

std::string stringOf(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
    // The string belongs to the pattern, so it is copied before the pattern goes.
    return reinterpret_cast<const char*>(value);
}

}  // namespace

std::optional<FontFiles> findPrintFont(std::string& error) {
    if (!FcInit()) {
        error = "fontconfig could not be set up, so the print font cannot be found";
        return std::nullopt;
    }
    FontFiles font;
    for (std::size_t face = 0; face < kStyles.size(); ++face) {
        const std::string wanted = std::string(kPrintFontFamily) + ":style=" + kStyles[face];
        Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(wanted.c_str())));
        if (!pattern) {
            error = "fontconfig cannot look up " + wanted;
            return std::nullopt;
        }
        // Both substitutions have to come before FcFontMatch, which expects a completed pattern.
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
        const std::string family = match ? stringOf(match.get(), FC_FAMILY) : std::string();
        const std::string file = match ? stringOf(match.get(), FC_FILE) : std::string();
        // fontconfig answers with its nearest font, so a match alone proves nothing.
        if (family != kPrintFontFamily || file.empty() || ::access(file.c_str(), R_OK) != 0) {
            error = std::string("the print font ") + kPrintFontFamily + " is not installed (fontconfig offers " +
                    (family.empty() ? std::string("no font") : "\"" + family + "\"") +
                    " instead; Debian's package fonts-dejavu-core has it)";
            return std::nullopt;
        }
        font.files[face] = file;
    }
    return font;
}

}  // namespace zr
