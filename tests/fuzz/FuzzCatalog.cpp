// libFuzzer target: any bytes as a catalog of the game's texts. It is refused with one short line and gives no
// text, or it is taken and every text it gives stands for its original (valid UTF-8, not empty, no NUL, within
// its limit, the original's printf conversions); what was taken reads back the same from a catalog written anew
// of it. Never a fault, whatever the counts and offsets say.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "CatalogSamples.h"
#include "core/Catalog.h"
#include "core/Cp1251.h"

namespace {

using namespace shoals;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_catalog: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CatalogReading reading = ReadCatalog(std::span(data, size));
    if (reading.Problem) {
        Check(!reading.Problem->empty(), "refused without a reason");
        Check(reading.Problem->find('\n') == std::string::npos, "a reason of more than one line");
        Check(reading.Problem->size() < 400, "a reason far too long for one line");
        for (const auto& text : reading.Translations) Check(!text, "a refused catalog gave a text");
        return 0;
    }
    catalogsamples::Messages taken;
    for (size_t k = 0; k < TextCount; ++k) {
        if (!reading.Translations[k]) continue;
        const std::string& text = *reading.Translations[k];
        Check(!text.empty(), "an empty translation was taken");
        Check(text.find('\0') == std::string::npos, "a translation holds a NUL");
        Check(IsValidUtf8(text), "a translation is not UTF-8");
        Check(!TranslationProblem(static_cast<TextId>(k), text), "a translation cannot stand for its original");
        taken.emplace_back(TextSpecs[k].Original, text);
    }
    const std::string again = catalogsamples::MoFile(taken);
    const CatalogReading back =
        ReadCatalog(std::span(reinterpret_cast<const uint8_t*>(again.data()), again.size()));
    Check(!back.Problem && back.Translations == reading.Translations, "what was taken does not read back");
    return 0;
}
