// The original texts, and what a translation must keep of its original to stand for it.
#include "core/GameTexts.h"

#include <vector>

namespace shoals {
namespace {

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Each printf conversion of a text as written, from its '%' to its conversion character; "%%" prints a '%' and
// takes no argument, so it is no conversion. A '%' at the end, without its conversion, counts as one.
std::vector<std::string_view> Conversions(std::string_view text) {
    static constexpr std::string_view Inner = "-+ #0'123456789.*$hlLqjzt";
    std::vector<std::string_view> found;
    for (size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
        if (at + 1 < text.size() && text[at + 1] == '%') {
            at += 2;
            continue;
        }
        size_t end = at + 1;
        while (end < text.size() && Inner.find(text[end]) != std::string_view::npos) ++end;
        if (end < text.size()) ++end; // the conversion character
        found.push_back(text.substr(at, end - at));
        at = end;
    }
    return found;
}

} // namespace

GameTexts::GameTexts() {
    for (size_t k = 0; k < TextCount; ++k) Texts[k] = TextSpecs[k].Original;
}

const GameTexts& OriginalTexts() {
    static const GameTexts originals;
    return originals;
}

const TextSpec& SpecOf(TextId id) { return TextSpecs[static_cast<size_t>(id)]; }

std::optional<std::string> TranslationProblem(TextId id, std::string_view translation) {
    const TextSpec& spec = SpecOf(id);
    if (translation.size() > spec.Limit)
        return "is longer than " + std::to_string(spec.Limit) + " bytes";
    if (spec.IsFormat && Conversions(translation) != Conversions(spec.Original))
        return "has other printf conversions than the original";
    return std::nullopt;
}

bool IsLanguageCode(std::string_view code) {
    size_t letters = 0;
    while (letters < code.size() && IsLower(code[letters])) ++letters;
    if (letters < 2 || letters > 3) return false;
    std::string_view territory = code.substr(letters);
    if (territory.empty()) return true;
    if (territory.size() == 3) return territory[0] == '_' && IsUpper(territory[1]) && IsUpper(territory[2]);
    return territory.size() == 4 && territory[0] == '_' && IsDigit(territory[1]) && IsDigit(territory[2]) &&
           IsDigit(territory[3]);
}

} // namespace shoals
