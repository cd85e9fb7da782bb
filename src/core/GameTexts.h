// The texts the game shows, in the language of a run: the original texts, and the table a run reads them from.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shoals {

// The game's name: the window's title, the same in every language.
inline constexpr char GameName[] = "Shoals";

// The language of the game's own texts. A run in it needs no catalog: the texts below are what it shows.
inline constexpr std::string_view OriginalLanguage = "ru";
// The language of a run whose desktop prefers none the game has.
inline constexpr std::string_view FallbackLanguage = "en";

enum class TextId : uint8_t {
    Score,        // the game-over panel's heading, with the score
    Place,        // the place the score takes among the seven best
    NoPlace,      // a score too low for the table
    Time,         // the seconds left, on the strip
    Level,        // the level, on the strip
    FirstLevel,   // the strip's level label as designed
    FullTime,     // the strip's time label as designed
    PlaceHeading, // the place label as designed
    FirstName,    // the name box's first text
    Keys,         // the line of keys under the title's logo
    Paused,       // the word shown while the game is paused
    ChosenKeys,   // the line of keys where the player steers with keys of his own
    // The check of the kept games (--verify), one line a place of the table.
    VerifyVerified,    // its game reaches its name and score
    VerifyDiffers,     // it does not
    VerifyNotVerified, // it could not be checked
    VerifyEmpty,       // an empty place
    VerifyStoredAt,    // what the game reaches, with the name it stores and the place
    VerifyNoName,      // what the game reaches, storing no name
    VerifyNoPlay,      // a recording in which no game is played
    VerifyChanged,     // the recording's bytes changed after it was kept
    VerifyNoGame,      // no recording is kept for the place
    VerifyDamaged,     // the recording cannot be read or played
    VerifySummary,     // how many of the places were verified
    // The table on the title, watching a kept game and the demo.
    TableHeading,    // over the table
    TableEmpty,      // an empty place
    TableLastGame,   // the row of the last game played, with its score
    TableHint,       // the keys of the table, under it
    WatchingBanner,  // over a kept game being watched: its name and score
    WatchingKeys,    // the keys while watching
    DemoWord,        // over the demo
    CannotPlay,      // a kept game that cannot be read or played
    CannotKeep,      // the data folder cannot be written: the game will not be kept
};
inline constexpr size_t TextCount = 32;
static_assert(static_cast<size_t>(TextId::CannotKeep) + 1 == TextCount);

// The most bytes a text may take. A caption is formatted into a 64-byte buffer and kept in a widget that has room
// for 64 bytes, so that writing it during play never allocates: 48 leave room for any number a format adds.
inline constexpr size_t CaptionLimit = 48;
inline constexpr size_t LineLimit = 160;

struct TextSpec {
    const char* Original; // UTF-8, the key of its translation in a catalog
    bool IsFormat;        // a printf format taking what its original's conversions take (one int for a %d)
    size_t Limit;         // bytes
};

// N_ marks an original text for xgettext, which writes po/shoals.pot from this file; it changes nothing.
#define N_(text) text

// In the order of TextId.
inline constexpr std::array<TextSpec, TextCount> TextSpecs = {{
    // TRANSLATORS: the heading of the game-over panel; %d is the score.
    {N_("Счет:%d"), true, CaptionLimit},
    // TRANSLATORS: the place the score takes among the seven best (1 to 7), under the heading.
    {N_("Место:%d"), true, CaptionLimit},
    // TRANSLATORS: in place of the place, when the score is too low for the table of the seven best.
    {N_("Места нету"), false, CaptionLimit},
    // TRANSLATORS: the seconds left of the level, at the right of the strip above the sea.
    {N_("Время:%d"), true, CaptionLimit},
    // TRANSLATORS: the level, in the middle of the strip above the sea.
    {N_("<Уровень %d>"), true, CaptionLimit},
    // TRANSLATORS: the level label of the strip as it stands before the first game (level 1).
    {N_("<Уровень 1>"), false, CaptionLimit},
    // TRANSLATORS: the time label of the strip as it stands before the first game.
    {N_("Время:000"), false, CaptionLimit},
    // TRANSLATORS: the place label of the game-over panel as it stands before the first game over.
    {N_("Вы заняли"), false, CaptionLimit},
    // TRANSLATORS: the first text of the box in which the player types a name, selected so that typing replaces
    // it; stored as the name when the player presses Enter at once (a stored name keeps its first 10 letters).
    {N_("Имя"), false, CaptionLimit},
    // TRANSLATORS: the line of keys under the title's logo.
    {N_("Пробел — старт, стрелки — руль, вверх — газ, Esc — выход; P — пауза; Tab — рекорды"), false, LineLimit},
    // TRANSLATORS: shown while the game is paused.
    {N_("Пауза"), false, CaptionLimit},
    // TRANSLATORS: the line of keys under the title's logo where the player has chosen other keys to steer with
    // in the settings file: the keys that turn left and right, then the throttle, as SDL names them ("A",
    // "Keypad 4"). Keep the three %s in this order.
    {N_("Пробел — старт, %s и %s — руль, %s — газ, Esc — выход; P — пауза; Tab — рекорды"), true, LineLimit},
    // TRANSLATORS: shoals --verify, after a place of the table ("2. Вася 630: "): its kept game was played and
    // reaches exactly that name and score.
    {N_("проверено"), false, CaptionLimit},
    // TRANSLATORS: shoals --verify: its kept game reaches another score or name (what it reaches follows).
    {N_("не сходится"), false, CaptionLimit},
    // TRANSLATORS: shoals --verify: the place could not be checked (why follows).
    {N_("не проверено"), false, CaptionLimit},
    // TRANSLATORS: shoals --verify: a place of the table where nobody stored a score.
    {N_("пусто"), false, CaptionLimit},
    // TRANSLATORS: shoals --verify: what a kept game reaches when it is played: its score, the name it stores and
    // the place it stores it at. Keep %d, %s and %d in this order.
    {N_("игра доходит до счёта %d и записывает имя «%s» на место %d"), true, LineLimit},
    // TRANSLATORS: shoals --verify: what a kept game reaches when it stores no name; %d is its score.
    {N_("игра доходит до счёта %d и не записывает имени"), true, LineLimit},
    // TRANSLATORS: shoals --verify FILE: the recording holds no game, only the title.
    {N_("в записи нет ни одной игры"), false, LineLimit},
    // TRANSLATORS: shoals --verify: the file of the kept game is not the one kept (it was edited or replaced).
    {N_("запись игры изменена после сохранения"), false, LineLimit},
    // TRANSLATORS: shoals --verify: no game is kept for this place of the table.
    {N_("игра к этому месту не сохранена"), false, LineLimit},
    // TRANSLATORS: shoals --verify: the kept game's file cannot be read or played; %s is the reason, in English.
    {N_("сохранённую игру не проиграть: %s"), true, LineLimit},
    // TRANSLATORS: shoals --verify, the last line: how many of the places with a score were verified, of how many.
    {N_("проверено %d из %d"), true, LineLimit},
    // TRANSLATORS: the heading of the table of the seven best shown on the title.
    {N_("Лучшие игры"), false, CaptionLimit},
    // TRANSLATORS: a place of the table on the title where nobody stored a score.
    {N_("свободно"), false, CaptionLimit},
    // TRANSLATORS: the last row of the table on the title: the last game played, whether or not it entered the
    // table; %d is its score.
    {N_("Последняя игра: %d"), true, CaptionLimit},
    // TRANSLATORS: under the table on the title: the keys that choose a kept game to watch and close the table.
    {N_("Стрелки и Enter или номер — смотреть игру, Tab — закрыть"), false, LineLimit},
    // TRANSLATORS: over a kept game being watched: the name the player stored and the score (a %s, then a %d).
    {N_("%s — %d"), true, LineLimit},
    // TRANSLATORS: under the banner while a kept game is watched: its keys.
    {N_("P — пауза, 2 и 4 — быстрее, Esc или Пробел — назад"), false, LineLimit},
    // TRANSLATORS: over the demo the title plays after 30 seconds without a key.
    {N_("Демо"), false, CaptionLimit},
    // TRANSLATORS: a kept game could not be read or played; the title comes back.
    {N_("Эту игру не посмотреть: запись повреждена"), false, LineLimit},
    // TRANSLATORS: after a name is stored, when the data folder cannot be written: the table keeps the score
    // for this run but the game cannot be kept.
    {N_("Папка данных закрыта для записи: игра не будет сохранена"), false, LineLimit},
}};

#undef N_

// The texts a run shows, one for each TextId, resolved once before start-up; every format among them has the
// conversions of its original.
struct GameTexts {
    std::string Language{OriginalLanguage};
    std::array<std::string, TextCount> Texts;

    GameTexts(); // the original texts
    const std::string& operator[](TextId id) const { return Texts[static_cast<size_t>(id)]; }
    std::string& operator[](TextId id) { return Texts[static_cast<size_t>(id)]; }
};

// The original texts, made once.
const GameTexts& OriginalTexts();

const TextSpec& SpecOf(TextId id);

// Why a translation cannot stand for its original, or nothing when it can: longer than its limit, or (for a
// format) other printf conversions than the original's, which printf would read arguments the game never passes
// for.
std::optional<std::string> TranslationProblem(TextId id, std::string_view translation);

// A language as the game names it: two or three lower-case letters, then maybe "_" and a territory of two
// upper-case letters or three digits ("en", "ru", "pt_BR", "es_419").
bool IsLanguageCode(std::string_view code);

} // namespace shoals
