// Windows-1251 names against UTF-8: the table, its one gap, and strict UTF-8.
#include "core/Cp1251.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <iconv.h>

namespace shoals {
namespace {

// Checks the conversions between UTF-8 and Windows-1251 from the strict to the forgiving.
// Parameterized suites run whole texts through both directions and confirm that text the code page
// cannot carry is refused with an empty result. Single tests then compare the upper half of the
// table with iconv, pin which characters a name may hold, and cover the two functions that drop
// unfit characters instead of failing. The last tests cover UTF-8 validation, decoding and
// encoding by themselves. No state is shared between tests.
struct CodePageCase {
    const char *Utf8;
    std::string Bytes;
};

class Cp1251BothWays : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(Cp1251BothWays, ConvertsThereAndBack) {
    const CodePageCase &c = GetParam();
    // Starts non-empty so that a converter which appends, or returns early on the empty text, is
    // caught.
    std::string bytes = "junk";
    ASSERT_TRUE(Utf8ToCp1251(c.Utf8, bytes));
    EXPECT_EQ(bytes, c.Bytes);
    EXPECT_EQ(Cp1251ToUtf8(c.Bytes), c.Utf8);
}

// "АЯая" pins the ends of the unbroken run 0xC0 to 0xFF. Ё and ё lie outside that run, at 0xA8 and
// 0xB8, so arithmetic on the run alone would miss them.
INSTANTIATE_TEST_SUITE_P(Names, Cp1251BothWays,
                         ::testing::Values(CodePageCase{"Вася", "\xC2\xE0\xF1\xFF"},
                                           CodePageCase{"Ёё", "\xA8\xB8"}, CodePageCase{"€", "\x88"},
                                           CodePageCase{"№ 7 «Ура»", "\xB9 7 \xAB\xD3\xF0\xE0\xBB"},
                                           CodePageCase{"АЯая", "\xC0\xDF\xE0\xFF"},
                                           CodePageCase{"Ab1~", "Ab1~"}, CodePageCase{"", ""}));

class Cp1251Refuses : public ::testing::TestWithParam<const char *> {};

TEST_P(Cp1251Refuses, GivesFalseAndNothing) {
    std::string bytes = "junk";
    EXPECT_FALSE(Utf8ToCp1251(GetParam(), bytes));
    EXPECT_EQ(bytes, "");
}

INSTANTIATE_TEST_SUITE_P(Texts, Cp1251Refuses,
                         ::testing::Values("✓",                // no byte for it
                                           "Вася✓",            // one bad character spoils the whole
                                           "\xC2\x98",         // U+0098: the code page's gap is not a way in
                                           "\xD0",             // cut short
                                           "\x80",             // a lone continuation byte
                                           "\xC0\xAF",         // overlong "/"
                                           "\xED\xA0\x80",     // a surrogate
                                           "\xF4\x90\x80\x80", // past U+10FFFF
                                           "\xFF"));

TEST(Cp1251, UnassignedByteReadsAsReplacementCharacter) {
    EXPECT_EQ(Cp1251ToUtf8("a\x98z"), "a\xEF\xBF\xBDz");
}

// glibc's own table is an independent witness for all 127 assigned upper bytes.
TEST(Cp1251, UpperHalfAgreesWithIconv) {
    // iconv_open takes the target encoding first, then the source.
    iconv_t converter = iconv_open("UTF-8", "WINDOWS-1251");
    if (converter == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "iconv has no WINDOWS-1251 here";
    // The counter is an int because an unsigned char could never exceed 0xFF and the loop would
    // not end.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (byte == 0x98)
            continue;
        char in[1] = {static_cast<char>(byte)};
        char out[8] = {};
        char *inPtr = in;
        char *outPtr = out;
        size_t inLeft = 1, outLeft = sizeof(out);
        ASSERT_NE(iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1)) << byte;
        // iconv moves outPtr past what it wrote, so the range is exactly the character's UTF-8
        // bytes: 0x88 gives the three bytes E2 82 AC.
        std::string expected(out, outPtr);
        EXPECT_EQ(Cp1251ToUtf8(std::string(1, in[0])), expected) << std::hex << byte;
        std::string back;
        EXPECT_TRUE(Utf8ToCp1251(expected, back)) << std::hex << byte;
        EXPECT_EQ(back, std::string(1, in[0])) << std::hex << byte;
    }
    iconv_close(converter);
}

TEST(Cp1251, CharactersANameMayHold) {
    struct Case {
        char32_t C;
        bool Holds;
    };
    // These are code points, not code page bytes: 0x98 means U+0098, while 0xA0 is the no-break
    // space, which counts as holdable.
    const Case cases[] = {{U'A', true},  {U' ', true},  {U'~', true},  {0x1F, false},  {U'\n', false},
                          {0x7F, false}, {U'Ё', true},  {U'я', true},  {U'€', true},   {0xA0, true},
                          {0x98, false}, {U'✓', false}, {U'é', false}, {0xFFFD, false}};
    for (const Case &c : cases)
        EXPECT_EQ(IsCp1251Character(c.C), c.Holds) << std::hex << static_cast<uint32_t>(c.C);
}

TEST(Cp1251, HoldablePrefixSkipsWhatANameCannotHold) {
    struct Case {
        const char *Utf8;
        size_t Capacity;
        std::string Bytes;
    };
    // Capacity counts output bytes: 3 keeps three Cyrillic letters, which take six bytes of UTF-8.
    // The split literal stops the b from being read as another hex digit of \x9C.
    const Case cases[] = {
        {"Вася", 10, "\xC2\xE0\xF1\xFF"},
        {"Вася", 3, "\xC2\xE0\xF1"},
        {"✓a✓b", 10, "ab"},
        {"a\xFF\xE2\x9C"
         "b\tc\x7F",
         10, "abc"},
        {"0123456789abc", 10, "0123456789"},
        {"", 10, ""},
        {"abc", 0, ""},
    };
    for (const Case &c : cases) {
        // Larger than the biggest capacity, 10, so out[count] below stays inside the array even
        // when the output is full.
        char out[16];
        std::memset(out, '#', sizeof out);
        size_t count = HoldableCp1251Prefix(c.Utf8, out, c.Capacity);
        EXPECT_EQ(std::string(out, count), c.Bytes) << c.Utf8;
        // Also fails if a terminating zero is added: the caller gets a count, not a C string.
        EXPECT_EQ(out[count], '#') << "wrote past its count: " << c.Utf8;
    }
}

// What the name box takes as it is typed: the characters a stored name holds, as they were written, in place.
TEST(Cp1251Typing, KeepsOnlyWhatANameCanHold) {
    const std::pair<std::string, std::string> cases[] = {
        {"Вася", "Вася"},
        {"名前😀", ""},
        {"Ann名前😀Ё", "AnnЁ"},
        {"€ №", "€ №"},
        {"a\xFF\xE2\x9C" "b\tc\x7F\r", "abc"},
        {"\xC0\xAFx\xED\xA0\x80y", "xy"}, // an overlong form, a surrogate
        {"", ""},
    };
    for (const auto& [typed, kept] : cases) {
        // Works on a copy because the function edits its argument in place and the cases are
        // const.
        std::string text = typed;
        KeepHoldableCharacters(text);
        EXPECT_EQ(text, kept) << typed;
        EXPECT_TRUE(IsValidUtf8(text));
    }
}

TEST(Utf8, StrictValidity) {
    // 0x7F passes here although a name cannot hold it: validity concerns the encoding only.
    for (const char* good : {"", "Вася", "€😀", "a\x7F"}) EXPECT_TRUE(IsValidUtf8(good)) << good;
    for (const char* bad : {"\xFF", "\xC0\xAF", "\xE2\x9C", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
}

TEST(Utf8, DecodeReplacesEachBadByte) {
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              U"a\uFFFDb");
    // A character cut short yields one U+FFFD for each of its bytes, not one for the whole
    // sequence.
    EXPECT_EQ(DecodeUtf8("\xE2\x9C"), U"\uFFFD\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");
    EXPECT_EQ(DecodeUtf8("Вася✓😀"), U"Вася✓😀");
}

TEST(Utf8, EncodeRoundTripsAndReplacesWhatIsNoCharacter) {
    EXPECT_EQ(EncodeUtf8(U"Ёж ✓😀"), "Ёж ✓😀");
    // A surrogate and the first value past U+10FFFF each become one U+FFFD, three bytes in UTF-8.
    EXPECT_EQ(EncodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
} // namespace shoals
