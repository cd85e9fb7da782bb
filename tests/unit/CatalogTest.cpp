// The catalog check: our own English catalog read whole, and a table of damaged ones (cut short at every byte,
// counts and offsets out of range, bytes flipped in the header and the tables, broken UTF-8, translations that
// cannot stand for their originals), each refused whole with its reason; an empty translation is none.
#include "core/Catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../fuzz/CatalogSamples.h"
#include "app/Language.h"
#include "core/Cp1251.h"

namespace shoals {
namespace {

using namespace catalogsamples;

CatalogReading Read(const std::string& bytes) {
    return ReadCatalog(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// The catalog the build compiled from po/en.po with msgfmt (it has a hash table).
std::string EnglishCatalog() {
    const std::filesystem::path path =
        std::filesystem::path(CatalogFolderBeside(SHOALS_DATA_DIR)) / "en/LC_MESSAGES/shoals.mo";
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<std::string> Translation(const CatalogReading& reading, TextId id) {
    return reading.Translations[static_cast<size_t>(id)];
}

// Whatever a catalog is taken with, each text stands for its original: the property every case below keeps.
void ExpectUsable(const CatalogReading& reading) {
    if (reading.Problem) {
        EXPECT_FALSE(reading.Problem->empty());
        EXPECT_EQ(reading.Problem->find('\n'), std::string::npos) << *reading.Problem;
        EXPECT_LT(reading.Problem->size(), 300u) << *reading.Problem;
        for (const auto& translation : reading.Translations) EXPECT_FALSE(translation) << "a refused catalog gives texts";
        return;
    }
    for (size_t k = 0; k < TextCount; ++k) {
        if (!reading.Translations[k]) continue;
        const std::string& text = *reading.Translations[k];
        EXPECT_FALSE(text.empty());
        EXPECT_TRUE(IsValidUtf8(text)) << text;
        EXPECT_EQ(TranslationProblem(static_cast<TextId>(k), text), std::nullopt) << text;
    }
}

TEST(Catalog, OurEnglishCatalogGivesEveryText) {
    const std::string english = EnglishCatalog();
    ASSERT_GT(english.size(), 28u);
    const CatalogReading reading = Read(english);
    ASSERT_EQ(reading.Problem, std::nullopt);
    EXPECT_EQ(Translation(reading, TextId::Score), "Score:%d");
    EXPECT_EQ(Translation(reading, TextId::FirstName), "Name");
    EXPECT_EQ(Translation(reading, TextId::ChosenKeys),
              "Space starts, %s and %s steer, %s is the throttle, Esc quits; P pauses; Tab shows the best");
    for (const auto& translation : reading.Translations) EXPECT_TRUE(translation);
}

TEST(Catalog, EitherByteOrderReadsTheSame) {
    const Messages messages = {{"Имя", "Nom"}, {"Пауза", "Pause"}};
    for (bool bigEndian : {false, true}) {
        const CatalogReading reading = Read(MoFile(messages, bigEndian, 5));
        ASSERT_EQ(reading.Problem, std::nullopt) << bigEndian;
        EXPECT_EQ(Translation(reading, TextId::FirstName), "Nom");
        EXPECT_EQ(Translation(reading, TextId::Paused), "Pause");
        EXPECT_EQ(Translation(reading, TextId::Score), std::nullopt);
    }
}

// An empty translation is no translation: the name box keeps its first text, and the rest of the catalog stands.
TEST(Catalog, AnEmptyTranslationLeavesTheOriginal) {
    const CatalogReading reading = Read(MoFile({{"Имя", ""}, {"Пауза", "Pause"}}));
    ASSERT_EQ(reading.Problem, std::nullopt);
    EXPECT_EQ(Translation(reading, TextId::FirstName), std::nullopt);
    EXPECT_EQ(Translation(reading, TextId::Paused), "Pause");
}

// Texts the game does not have (another program's, an old one's) are checked like the rest and then left alone.
TEST(Catalog, OtherTextsAreCheckedButNotTaken) {
    EXPECT_EQ(Read(MoFile({{"Старый текст", "Old text"}, {"Имя", "Nom"}})).Problem, std::nullopt);
    EXPECT_TRUE(Read(MoFile({{"Старый текст", "Old \xff"}, {"Имя", "Nom"}})).Problem);
}

// Every catalog cut short, at every byte: refused, whichever part the cut falls in.
TEST(Catalog, CutShortAnywhereIsRefused) {
    const std::string english = EnglishCatalog();
    for (size_t cut = 0; cut < english.size(); ++cut) {
        const CatalogReading reading = Read(english.substr(0, cut));
        EXPECT_TRUE(reading.Problem) << "cut at " << cut;
        ExpectUsable(reading);
    }
    EXPECT_EQ(Read(english.substr(0, 27)).Problem, "shorter than the header of a catalog (28 bytes)");
    // Every text of the game and the catalog's header.
    const std::string entries = std::to_string(TextCount + 1);
    EXPECT_NE(Read(english.substr(0, 40)).Problem->find("its table of originals (" + entries +
                                                         " entries at offset 28) lies outside its 40 bytes"),
              std::string::npos);
    EXPECT_NE(Read(english.substr(0, english.size() - 1)).Problem->find("lies outside the file"), std::string::npos);
}

// Every byte of the file flipped in three ways: never more than a refusal or usable texts.
TEST(Catalog, ABytesChangedAnywhereNeverGivesAnUnusableText) {
    const std::string english = EnglishCatalog();
    for (size_t at = 0; at < english.size(); ++at) {
        for (unsigned char change : {0x01, 0x80, 0xFF}) {
            std::string damaged = english;
            damaged[at] = static_cast<char>(damaged[at] ^ change);
            ExpectUsable(Read(damaged));
        }
    }
}

struct DamageCase {
    const char* Title;
    std::string Bytes;
    const char* Problem; // a piece of the reason
};

class DamagedCatalogs : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedCatalogs, AreRefusedWholeWithTheReason) {
    const DamageCase& c = GetParam();
    const CatalogReading reading = Read(c.Bytes);
    ASSERT_TRUE(reading.Problem);
    EXPECT_NE(reading.Problem->find(c.Problem), std::string::npos) << *reading.Problem;
    ExpectUsable(reading);
}

const std::string Good = MoFile({{"Имя", "Nom"}, {"Пауза", "Pause"}}, false, 5);
// The layout of Good: three messages (the header first), their tables at 28 and 52, the hash table at 76.
constexpr size_t CountAt = 8, OriginalsAt = 12, TranslationsAt = 16, HashSizeAt = 20, HashAt = 24;
const uint32_t GoodSize = static_cast<uint32_t>(Good.size());

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCatalogs,
    ::testing::Values(
        DamageCase{"Empty", "", "shorter than the header of a catalog"},
        DamageCase{"RandomText", std::string(200, 'x'), "not a gettext catalog"},
        DamageCase{"MagicFlipped", WithByte(Good, 0, 0x01), "not a gettext catalog"},
        DamageCase{"OtherRevision", WithWord(Good, 4, 1), "of revision 1, which the game does not read"},
        DamageCase{"CountPastTheFile", WithWord(Good, CountAt, 0xFFFFFFFF), "lies outside its"},
        DamageCase{"CountOfTheWholeFile", WithWord(Good, CountAt, GoodSize / 8), "lies outside its"},
        DamageCase{"OriginalsAtTheEnd", WithWord(Good, OriginalsAt, GoodSize), "its table of originals"},
        DamageCase{"TranslationsWrapAround", WithWord(Good, TranslationsAt, 0xFFFFFFF8),
                   "its table of translations"},
        DamageCase{"HashTablePastTheFile", WithWord(Good, HashAt, GoodSize - 4), "its hash table"},
        DamageCase{"HashTableHuge", WithWord(Good, HashSizeAt, 0x40000000), "its hash table"},
        DamageCase{"HashTableOfTwo", WithWord(Good, HashSizeAt, 2), "a hash table of 2 entries"},
        DamageCase{"HashEntryPastTheMessages", WithWord(Good, 76, 4), "hash table entry 0 names message 4 of 3"},
        DamageCase{"StringPastTheFile", WithWord(Good, 28 + 8 + 4, GoodSize), "original 1 "},
        DamageCase{"StringLengthPastTheFile", WithWord(Good, 52 + 16, 0xFFFFFFFF), "translation 2 "},
        DamageCase{"StringNotNulEnded", WithWord(Good, 52 + 8, 2), "is not ended by a NUL byte"},
        DamageCase{"InvalidUtf8", MoFile({{"Имя", "N\xffm"}}), "is not valid UTF-8"},
        DamageCase{"OverlongUtf8", MoFile({{"Имя", "N\xc0\xafm"}}), "is not valid UTF-8"},
        DamageCase{"SurrogateInUtf8", MoFile({{"Имя", "N\xed\xa0\x80m"}}), "is not valid UTF-8"},
        DamageCase{"CutCharacter", MoFile({{"Имя", "Им\xd1"}}), "is not valid UTF-8"},
        DamageCase{"OtherCharset", MoFile({{"Имя", "Nom"}}, false, 0, "Content-Type: text/plain; charset=KOI8-R\n"),
                   "names the charset 'KOI8-R'"},
        DamageCase{"NulInATranslation", MoFile({{"Имя", std::string("No\0m", 4)}}), "holds a NUL byte"},
        DamageCase{"ATextTwice", MoFile({{"Имя", "Nom"}, {"Имя", "Name"}}), "it gives 'Имя' twice"},
        DamageCase{"OtherConversions", MoFile({{"Счет:%d", "Score:%s"}}),
                   "the translation 'Score:%s' of 'Счет:%d' has other printf conversions"},
        DamageCase{"AConversionAdded", MoFile({{"Время:%d", "Temps:%d%n"}}), "has other printf conversions"},
        DamageCase{"TooLongForItsRoom", MoFile({{"Места нету", std::string(CaptionLimit + 1, 'x')}}),
                   "is longer than 48 bytes"},
        DamageCase{"LineTooLong", MoFile({{TextSpecs[static_cast<size_t>(TextId::Keys)].Original,
                                            std::string(LineLimit + 1, 'x')}}),
                   "is longer than 160 bytes"}),
    [](const auto& info) { return std::string(info.param.Title); });

} // namespace
} // namespace shoals
