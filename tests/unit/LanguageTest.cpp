// The language of a run: the desktop's languages as a table of environments, the choice, the catalogs of the build
// tree read on a machine that has generated no locale, hostile and damaged catalogs, and replays that carry their
// language played through the session as the program plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../fuzz/CatalogSamples.h"
#include "DataMirror.h"
#include "ScratchFolder.h"
#include "app/Language.h"
#include "core/Catalog.h"
#include "run/Session.h"
#include "core/NullPlatform.h"
#include "game/Startup.h"
#include "game/Hud.h"
#include "game/StateDump.h"
#include "gl/GlTable.h"

namespace shoals::testing {
namespace {

namespace fs = std::filesystem;
using catalogsamples::MoFile;
using Variables = std::map<std::string, std::string>;

struct EnvironmentCase {
    const char* Title;
    Variables Set;
    std::vector<std::string> Preferred;
    const char* Chosen; // among en and ru
};
class Environments : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(Environments, GiveThePreferredLanguagesAndTheChoice) {
    const EnvironmentCase& c = GetParam();
    const Environment environment = [&c](const char* name) -> const char* {
        auto found = c.Set.find(name);
        return found == c.Set.end() ? nullptr : found->second.c_str();
    };
    const std::vector<std::string> preferred = PreferredLanguages(environment);
    EXPECT_EQ(preferred, c.Preferred);
    EXPECT_EQ(ChooseLanguage("", preferred, {"en", "ru"}), c.Chosen);
}
INSTANTIATE_TEST_SUITE_P(
    Table, Environments,
    ::testing::Values(
        EnvironmentCase{"NothingSet", {}, {}, "en"},
        EnvironmentCase{"C", {{"LANG", "C"}}, {}, "en"},
        EnvironmentCase{"POSIX", {{"LANG", "POSIX"}}, {}, "en"},
        EnvironmentCase{"CUtf8", {{"LANG", "C.UTF-8"}}, {}, "en"},
        EnvironmentCase{"EmptyValues", {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}, {"LANGUAGE", ""}}, {}, "en"},
        EnvironmentCase{"Russian", {{"LANG", "ru_RU.UTF-8"}}, {"ru_RU"}, "ru"},
        EnvironmentCase{"RussianWithoutCodeset", {{"LANG", "ru_UA"}}, {"ru_UA"}, "ru"},
        EnvironmentCase{"British", {{"LANG", "en_GB"}}, {"en_GB"}, "en"},
        EnvironmentCase{"German", {{"LANG", "de_DE.UTF-8"}}, {"de_DE"}, "en"},
        EnvironmentCase{"Modifier", {{"LANG", "sr_RS.UTF-8@latin"}}, {"sr_RS"}, "en"},
        EnvironmentCase{"LanguageListFirst", {{"LANGUAGE", "de:ru"}, {"LANG", "de_DE.UTF-8"}}, {"de", "ru", "de_DE"}, "ru"},
        EnvironmentCase{"LanguageListBeforeLocale", {{"LANGUAGE", "en_GB:ru"}, {"LANG", "ru_RU.UTF-8"}},
                        {"en_GB", "ru", "ru_RU"}, "en"},
        EnvironmentCase{"LanguageListWithCUtf8", {{"LANGUAGE", "de:ru"}, {"LANG", "C.UTF-8"}}, {"de", "ru"}, "ru"},
        // As gettext: in the plain C locale (nothing set is C too) LANGUAGE does not count.
        EnvironmentCase{"LanguageListAlone", {{"LANGUAGE", "de:ru"}}, {}, "en"},
        EnvironmentCase{"LanguageListInC", {{"LANGUAGE", "ru"}, {"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, {}, "en"},
        EnvironmentCase{"EmptyEntries", {{"LANGUAGE", "::ru:"}, {"LANG", "de_DE"}}, {"ru", "de_DE"}, "ru"},
        EnvironmentCase{"LcAllWins", {{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "en_US.UTF-8"}},
                        {"ru_RU"}, "ru"},
        EnvironmentCase{"LcMessagesBeforeLang", {{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, {"ru_RU"}, "ru"},
        EnvironmentCase{"EmptyLcAllCountsAsUnset", {{"LC_ALL", ""}, {"LANG", "ru_RU.KOI8-R"}}, {"ru_RU"}, "ru"},
        EnvironmentCase{"UkrainianFallsBackToRussian", {{"LANGUAGE", "uk:ru"}, {"LANG", "uk_UA.UTF-8"}},
                        {"uk", "ru", "uk_UA"}, "ru"}),
    [](const ::testing::TestParamInfo<EnvironmentCase>& info) { return info.param.Title; });

TEST(LanguageTest, AskedLanguageWinsAndAutoAsksForNone) {
    const std::vector<std::string> available = {"en", "ru"};
    EXPECT_EQ(ChooseLanguage("en", {"ru_RU"}, available), "en");
    EXPECT_EQ(ChooseLanguage("ru", {"en_US"}, available), "ru");
    EXPECT_EQ(ChooseLanguage("auto", {"ru_RU"}, available), "ru");
    // A territory the game has is taken before the language alone; the language alone never takes a territory.
    EXPECT_EQ(ChooseLanguage("", {"pt_BR"}, {"en", "pt", "pt_BR", "ru"}), "pt_BR");
    EXPECT_EQ(ChooseLanguage("", {"pt"}, {"en", "pt_BR", "ru"}), "en");
    EXPECT_FALSE(CheckAskedLanguage("en", available));
    EXPECT_FALSE(CheckAskedLanguage("", available));
    std::optional<std::string> refused = CheckAskedLanguage("de", available);
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, "the game has no texts in 'de' (it has en, ru)");
}

TEST(LanguageTest, ReplaysWithoutALanguagePlayInTheOriginalTexts) {
    EXPECT_EQ(LanguageOfReplay(""), "ru");
    EXPECT_EQ(LanguageOfReplay("en"), "en");
}

// Sets environment variables for one test and puts them back as they were.
class EnvironmentScope {
  public:
    void Set(const char* name, const char* value) {
        if (!Saved.count(name)) {
            const char* old = std::getenv(name);
            Saved[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value != nullptr) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvironmentScope() {
        for (const auto& [name, value] : Saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> Saved;
};

TEST(LanguageTest, TheProcessEnvironmentIsRead) {
    EnvironmentScope scope;
    scope.Set("LC_ALL", nullptr);
    scope.Set("LC_MESSAGES", nullptr);
    scope.Set("LANGUAGE", "de:ru");
    scope.Set("LANG", "de_AT.UTF-8");
    EXPECT_EQ(PreferredLanguages(), (std::vector<std::string>{"de", "ru", "de_AT"}));
}

std::string BuildCatalogs() { return CatalogFolderBeside(SHOALS_DATA_DIR); }

TEST(LanguageTest, CatalogsLieBesideTheDataFolder) {
    EXPECT_EQ(CatalogFolderBeside("/opt/shoals/share/shoals"), "/opt/shoals/share/locale");
    EXPECT_EQ(CatalogFolderBeside("/opt/shoals/share/shoals/"), "/opt/shoals/share/locale");
    EXPECT_EQ(CatalogFolderBeside("/home/me/shoals/build/release/data"), "/home/me/shoals/build/release/locale");
    // The build compiled po/en.po where the game run from its build tree finds it.
    EXPECT_EQ(FindCatalogFolder(SHOALS_DATA_DIR), BuildCatalogs());
    EXPECT_TRUE(fs::is_regular_file(fs::path(BuildCatalogs()) / "en/LC_MESSAGES/shoals.mo"));
    EXPECT_EQ(AvailableLanguages(BuildCatalogs()), (std::vector<std::string>{"en", "ru"}));
    EXPECT_EQ(AvailableLanguages(""), (std::vector<std::string>{"ru"}));
    EXPECT_EQ(AvailableLanguages("/no/such/folder"), (std::vector<std::string>{"ru"}));
}

// This machine has generated no locale but C.UTF-8 (and a player's may lack the one they ask for): the English
// texts come all the same, whatever the locale variables say, and the process keeps its locale and environment.
TEST(LanguageTest, EnglishFromTheBuildTreeWhateverLocalesTheMachineHas) {
    EnvironmentScope scope;
    scope.Set("LANG", "ru_RU.UTF-8");
    scope.Set("LC_ALL", "C");
    scope.Set("LANGUAGE", "de");
    const std::string localeBefore = std::setlocale(LC_MESSAGES, nullptr);
    ::testing::internal::CaptureStderr();
    const GameTexts texts = ResolveTexts("en", BuildCatalogs());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(texts.Language, "en");
    EXPECT_EQ(texts[TextId::Score], "Score:%d");
    EXPECT_EQ(texts[TextId::Place], "Place:%d");
    EXPECT_EQ(texts[TextId::NoPlace], "No place");
    EXPECT_EQ(texts[TextId::Time], "Time:%d");
    EXPECT_EQ(texts[TextId::Level], "<Level %d>");
    EXPECT_EQ(texts[TextId::FirstLevel], "<Level 1>");
    EXPECT_EQ(texts[TextId::FullTime], "Time:000");
    EXPECT_EQ(texts[TextId::PlaceHeading], "Your place");
    EXPECT_EQ(texts[TextId::FirstName], "Name");
    EXPECT_EQ(texts[TextId::Keys], "Space starts, the arrows steer, Up is the throttle, Esc quits; P pauses; Tab shows the best");
    EXPECT_EQ(texts[TextId::Paused], "Paused");
    EXPECT_EQ(texts[TextId::ChosenKeys], "Space starts, %s and %s steer, %s is the throttle, Esc quits; P pauses; Tab shows the best");
    EXPECT_EQ(std::string(std::getenv("LANGUAGE")), "de");
    EXPECT_EQ(std::string(std::setlocale(LC_MESSAGES, nullptr)), localeBefore);
    // Nothing is kept of the lookup: the original texts next, then English again.
    EXPECT_EQ(ResolveTexts("ru", BuildCatalogs()).Texts, OriginalTexts().Texts);
    EXPECT_EQ(ResolveTexts("en", BuildCatalogs()).Texts, texts.Texts);
}

TEST(LanguageTest, WithoutItsCatalogALanguageShowsTheOriginalTextsAndSaysSo) {
    ::testing::internal::CaptureStderr();
    const GameTexts texts = ResolveTexts("en", "");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(texts.Texts, OriginalTexts().Texts);
    EXPECT_EQ(texts.Language, "en");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("no texts in en"), std::string::npos) << said;
}

void WriteCatalog(const fs::path& folder, const std::string& language, const std::string& bytes) {
    fs::create_directories(folder / language / "LC_MESSAGES");
    std::ofstream(folder / language / "LC_MESSAGES" / "shoals.mo", std::ios::binary) << bytes;
}

// A broken or hostile catalog cannot make printf read what the game never passes, nor a caption outgrow the room
// kept for it, nor show half of one language and half of another: the whole catalog is refused with one line on
// standard error naming the file and the first reason, and the original texts are shown.
TEST(LanguageTest, AHostileCatalogIsRefusedWholeWithOneLine) {
    ScratchFolder scratch("shoals-catalog");
    WriteCatalog(scratch.Path(), "fr",
                 MoFile({{"Счет:%d", "Score:%s"},
                         {"Время:%d", "Temps:%d%n"},
                         {"<Уровень %d>", "<Niveau %d %d>"},
                         {"Места нету", std::string(CaptionLimit + 1, 'x')},
                         {"Место:%d", "Place:%d"},
                         {"Имя", "Nom"}}));
    ASSERT_EQ(AvailableLanguages(scratch.Path().string()), (std::vector<std::string>{"fr", "ru"}));
    ::testing::internal::CaptureStderr();
    const GameTexts texts = ResolveTexts("fr", scratch.Path().string());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(texts.Texts, OriginalTexts().Texts);
    EXPECT_EQ(texts.Language, "fr");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    const std::string file = (scratch.Path() / "fr/LC_MESSAGES/shoals.mo").string();
    EXPECT_NE(said.find("the catalog " + file + " is refused: the translation '<Niveau %d %d>' of '<Уровень %d>' "
                        "has other printf conversions than the original; the original texts are shown"),
              std::string::npos)
        << said;
}

// What a player's installation may hold: a catalog of no bytes, of random bytes, cut short (which gettext gave
// as empty texts, taken), and with broken UTF-8 (shown as it stood). Each is one line and the original texts.
TEST(LanguageTest, ADamagedCatalogIsSaidOnceAndTheOriginalsShown) {
    ScratchFolder scratch("shoals-catalog");
    const std::string good = MoFile({{"Имя", "Nom"}, {"Пауза", "Pause"}});
    std::string random(600, '\0');
    uint32_t state = 12345;
    for (char& c : random) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
    for (const auto& [bytes, reason] :
         std::vector<std::pair<std::string, std::string>>{{"", "shorter than the header"},
                                                          {random, "not a gettext catalog"},
                                                          {good.substr(0, good.size() - 8), "lies outside the file"},
                                                          {MoFile({{"Имя", "N\xffm"}}), "not valid UTF-8"}}) {
        WriteCatalog(scratch.Path(), "fr", bytes);
        ::testing::internal::CaptureStderr();
        const GameTexts texts = ResolveTexts("fr", scratch.Path().string());
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(texts.Texts, OriginalTexts().Texts) << reason;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("is refused: "), std::string::npos) << said;
        EXPECT_NE(said.find(reason), std::string::npos) << said;
    }
    // Good again: taken, and an empty translation keeps its original.
    WriteCatalog(scratch.Path(), "fr", MoFile({{"Имя", ""}, {"Пауза", "Pause"}}));
    const GameTexts texts = ResolveTexts("fr", scratch.Path().string());
    EXPECT_EQ(texts[TextId::FirstName], "Имя");
    EXPECT_EQ(texts[TextId::Paused], "Pause");
}

// A catalog larger than any of the game's can be is not read at all.
TEST(LanguageTest, AnOversizedCatalogIsNotRead) {
    ScratchFolder scratch("shoals-catalog");
    WriteCatalog(scratch.Path(), "fr", "");
    std::filesystem::resize_file(scratch.Path() / "fr/LC_MESSAGES/shoals.mo", CatalogLimit + 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ResolveTexts("fr", scratch.Path().string()).Texts, OriginalTexts().Texts);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot read the catalog"), std::string::npos) << said;
    EXPECT_NE(said.find("larger than any file of its kind can be"), std::string::npos) << said;
}

// The original texts need no catalog and take none, not even one named for them.
TEST(LanguageTest, TheOriginalTextsTakeNoCatalog) {
    ScratchFolder scratch("shoals-catalog");
    WriteCatalog(scratch.Path(), "ru", MoFile({{"Имя", "Nom"}}));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ResolveTexts("ru", scratch.Path().string()).Texts, OriginalTexts().Texts);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// A regression replay played as the program plays one headless (its language's texts resolved before start-up,
// from the table it carries): the state dump is the expected one.
std::string PlayedDump(const std::string& name) {
    const std::string replay = std::string(SHOALS_SOURCE_DIR) + "/tests/replays/" + name + ".replay";
    DataMirror mirror;
    ReplayReader reader;
    EXPECT_FALSE(reader.Open(replay).has_value());
    const GameTexts texts = ResolveTexts(LanguageOfReplay(reader.Language()), BuildCatalogs());
    FillNullGl(gl);
    NullDisplay screen;
    NullSoundDevice sound;
    NullMusicDevice music;
    screen.KeepLog = sound.KeepLog = music.KeepLog = false;
    sound.DataFolder = mirror.DataFolder();
    RecordedMusic played(music);
    auto game = std::make_unique<Game>();
    PrepareGame(*game, Services{&screen, &sound, &played, nullptr});
    UseTexts(*game, texts);
    game->HighscoreFile = "";
    StartUp(*game, reader.Seed(), {mirror.DataFolder()}, &reader, nullptr);
    Session session(*game, played, nullptr, &reader);
    session.RunWholeReplay();
    ShutDownGame(*game);
    return DumpState(*game);
}

std::string Expected(const std::string& name) {
    std::ifstream in(std::string(SHOALS_SOURCE_DIR) + "/tests/replays/" + name + ".expected.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LanguageTest, AReplayPlaysInTheLanguageItCarries) {
    EXPECT_EQ(PlayedDump("name_box_english"), Expected("name_box_english"));
    EXPECT_EQ(PlayedDump("name_box_original"), Expected("name_box_original"));
}

} // namespace
} // namespace shoals::testing
