// The run's screens over the title: the keys they take, the table's rows, watching and the demo.
#include "run/TitleFront.h"

#include <cstdio>

#include "records/Highscore.h"

namespace shoals {
namespace {

std::string Formatted(const std::string& format, int value) {
    char line[256];
    std::snprintf(line, sizeof line, format.c_str(), value);
    return line;
}

std::string Formatted(const std::string& format, const std::string& text, int value) {
    char line[512];
    std::snprintf(line, sizeof line, format.c_str(), text.c_str(), value);
    return line;
}

} // namespace

TitleFront::TitleFront(const Game& live, TitleGames games, class Watching& player, bool attract,
                       std::function<bool()> canKeep)
    : Live(live), Games(std::move(games)), Player(player), Attract(attract), CanKeep(std::move(canKeep)) {
    Refresh();
}

// ---- keys

FrontKey TitleFront::KeyDown(Key key, bool repeat, uint64_t now) {
    LastKeyAt = now;
    Clocked = true;
    if (IsWatching()) return repeat ? FrontKey{true, false} : WatchingKey(key);
    if (Live.GameState != TitleState) return {};
    if (repeat && key != Key::Up && key != Key::Down) return {View.Shown == FrontView::Screen::Table, false};
    return TableKey(key, now);
}

FrontKey TitleFront::PadDown(PadButton button, uint64_t now) {
    LastKeyAt = now;
    Clocked = true;
    if (IsWatching()) {
        // Any button ends the demo; Back and Start end a game watched, and Start is no Space for the title.
        if (View.Shown == FrontView::Screen::Demo || button == PadButton::Back || button == PadButton::Start) {
            EndWatching();
            return {true, false};
        }
        return {button == PadButton::X, false};
    }
    if (Live.GameState != TitleState || button != PadButton::X) return {};
    return TableKey(Key::Tab, now);
}

FrontKey TitleFront::TableKey(Key key, uint64_t) {
    const bool table = View.Shown == FrontView::Screen::Table;
    if (key == Key::Tab) {
        if (table) Hide();
        else ShowTable(0);
        return {true, false};
    }
    if (!table) return {};
    switch (key) {
    case Key::Escape: Hide(); return {true, false};
    case Key::Up:
    case Key::Down: {
        const int rows = LastGameRow + 1;
        View.Selected = (View.Selected + (key == Key::Up ? rows - 1 : 1)) % rows;
        Refresh();
        return {true, false};
    }
    case Key::Enter: Watch(View.Selected, FrontView::Screen::Watching); return {true, false};
    default: break;
    }
    if (const int digit = DigitOf(key); digit != 0) {
        View.Selected = digit - 1;
        Watch(View.Selected, FrontView::Screen::Watching);
        return {true, false};
    }
    return {};
}

// Every key is the watching's: the game behind it hears none.
FrontKey TitleFront::WatchingKey(Key key) {
    if (View.Shown == FrontView::Screen::Demo) {
        EndWatching();
        return {true, false};
    }
    switch (key) {
    case Key::Escape:
    case Key::Space: EndWatching(); break;
    case Key::P:
    case Key::Pause: return {true, true};
    case Key::Digit2: SetSpeed(View.Speed == 2 ? 1 : 2); break;
    case Key::Digit4: SetSpeed(View.Speed == 4 ? 1 : 4); break;
    default: break;
    }
    return {true, false};
}

void TitleFront::SetSpeed(int speed) {
    View.Speed = speed;
    Refresh();
}

// ---- the live game's course

void TitleFront::After(uint64_t now) {
    const CourseNews news = Course.After(Live);
    if (news.Started) {
        // The title gave way to play: what stood over it goes (the rows are made again when it is back; nothing
        // is allocated as play begins).
        View.Shown = FrontView::Screen::Title;
        View.Notice.clear();
        StoredPlace = 0;
        ++View.Revision;
    }
    if (news.Place != 0) {
        StoredPlace = news.Place;
        // Known now, at the name's Enter: the table keeps the score, the folder will not keep the game.
        if (CanKeep && !CanKeep()) View.Notice = Live.Texts[TextId::CannotKeep];
    }
    if (news.Ended) {
        LastKeyAt = now;
        Clocked = true;
        if (StoredPlace != 0) ShowTable(StoredPlace);
        else Refresh();
        StoredPlace = 0;
    }
}

void TitleFront::Tick(uint64_t now) {
    if (!Clocked) {
        LastKeyAt = now;
        Clocked = true;
    }
    if (!Attract || IsWatching() || Live.GameState != TitleState || now - LastKeyAt < AttractAfterMs) return;
    LastKeyAt = now; // a demo that cannot be played is not tried again at once
    const int best = Games.BestRow(Live);
    if (best >= 0) Watch(best, FrontView::Screen::Demo);
}

// ---- the screens

void TitleFront::ShowTable(int marked) {
    View.Shown = FrontView::Screen::Table;
    View.Marked = marked;
    View.Selected = marked > 0 ? marked - 1 : 0;
    Refresh();
}

void TitleFront::Hide() {
    View.Shown = FrontView::Screen::Title;
    View.Marked = 0;
    Refresh();
}

void TitleFront::Watch(int row, FrontView::Screen as) {
    std::string bytes, name, problem;
    if (!Games.Recording(Live, row, bytes, name, problem) || !Player.Start(std::move(bytes), name, problem)) {
        // Nothing to watch there, or a recording that cannot be read: said on the screen, the title stays.
        if (Games.HasGame(Live, row)) View.Notice = Live.Texts[TextId::CannotPlay];
        Refresh();
        return;
    }
    View.Shown = as;
    View.Speed = 1;
    View.Notice.clear();
    const GameTexts& texts = Live.Texts;
    if (as == FrontView::Screen::Demo) {
        View.Banner = texts[TextId::DemoWord];
    } else if (row == LastGameRow) {
        View.Banner = Formatted(texts[TextId::TableLastGame], Games.LastScore(Live).value_or(0));
    } else {
        const HighscoreEntry& entry = Live.Records.Highscores[row];
        View.Banner = Formatted(texts[TextId::WatchingBanner], EntryNameUtf8(entry), entry.Score);
    }
    View.Keys = as == FrontView::Screen::Demo ? std::string() : texts[TextId::WatchingKeys];
    Refresh();
}

Delivery TitleFront::StepWatched(StepView* view) {
    if (!IsWatching()) return {};
    const Delivery delivered = Player.Step(view);
    if (Player.Over()) EndWatching();
    return delivered;
}

// Back to the title: the table, for a game chosen from it.
void TitleFront::EndWatching() {
    const bool fromTable = View.Shown == FrontView::Screen::Watching;
    const bool damaged = Player.Over() && !Player.Problem().empty();
    Player.Stop();
    HoldSpace = true;
    WatchEnded = true;
    View.Shown = fromTable ? FrontView::Screen::Table : FrontView::Screen::Title;
    View.Notice = damaged ? Live.Texts[TextId::CannotPlay] : std::string();
    Refresh();
}

// The table's rows as the game's table stands, in the run's language.
void TitleFront::Refresh() {
    const GameTexts& texts = Live.Texts;
    View.Heading = texts[TextId::TableHeading];
    View.Hint = texts[TextId::TableHint];
    for (int place = 0; place < kHighscoreCount; ++place) {
        const HighscoreEntry& entry = Live.Records.Highscores[place];
        TableRow& row = View.Rows[place];
        row.Empty = IsEmptyEntry(entry);
        row.HasGame = !row.Empty && Games.HasGame(Live, place);
        row.Text = std::to_string(place + 1) + ".  " +
                   (row.Empty ? texts[TextId::TableEmpty]
                              : std::to_string(entry.Score) + "  " + EntryNameUtf8(entry));
    }
    TableRow& last = View.Rows[LastGameRow];
    const std::optional<int32_t> lastScore = Games.LastScore(Live);
    last.Empty = !lastScore.has_value();
    last.HasGame = !last.Empty && Games.HasGame(Live, LastGameRow);
    last.Text = "8.  " + (last.Empty ? texts[TextId::TableEmpty] : Formatted(texts[TextId::TableLastGame], *lastScore));
    ++View.Revision;
}

} // namespace shoals
