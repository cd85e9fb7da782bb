// The table on the title, the banner over a game watched or the demo, and the notice: dark boxes with the
// game's faces over the picture, placed in design pixels of its middle 4:3.
#include "picture/TablePicture.h"

#include <array>
#include <cmath>

#include "core/PictureShape.h"
#include "picture/FlatTexts.h"

namespace shoals {
namespace {

constexpr Colour White{1.0f, 1.0f, 1.0f};
constexpr Colour Black{0.0f, 0.0f, 0.0f};
constexpr Colour Quiet{0.62f, 0.66f, 0.74f}; // empty places and the keys, as the title's line of keys
constexpr Colour Marked{1.0f, 0.84f, 0.2f};  // the entry just stored: the gold of the logo
constexpr Colour Chosen{0.16f, 0.3f, 0.62f}; // the row chosen: the title's blue
constexpr Colour Warning{1.0f, 0.55f, 0.45f};
constexpr float BoxAlpha = 0.72f;

// The design's places (a 640 x 480 picture): the table's box below the line of keys, down to the bottom; the
// banner at the top below the HUD's strip.
constexpr int BoxX = 150, BoxY = 236, BoxW = 340, BoxH = 240;
constexpr int HeadingY = 240, FirstRowY = 262, RowStep = 21, RowX = 170, HintY = 436, NoticeY = 456;
constexpr int BannerY = 40, KeysY = 70, DemoY = 120;
constexpr int GameMark = 6; // the square that says a row has a game to watch

enum FontKind { HeadingFont, RowFont, HintFont, BannerFont, DemoFont, FontCount };
constexpr std::array<FontSpec, FontCount> FontSpecs{
    {{"Arial Black", 13}, {"Fixedsys", 13}, {"MS Sans Serif", 11}, {"Arial Black", 21}, {"Arial Black", 32}}};

// One texture for each text that may stand at once.
enum Slot { HeadingSlot, FirstRowSlot, HintSlot = FirstRowSlot + 8, NoticeSlot, BannerSlot, KeysSlot, SlotCount };

} // namespace

struct TablePicture::Impl {
    explicit Impl(TextSetter& setter) : Setter(setter) {}

    TextSetter& Setter;
    double Scale = 1.0;
    std::array<TextTexture, SlotCount> Texts;
    // The picture's middle 4:3 and how many of its pixels stand for a design pixel.
    PictureArea Area;
    double Unit = 1.0;
    Rect Whole;

    int X(int design) const { return Area.X + static_cast<int>(std::lround(design * Unit)); }
    int Y(int design) const { return Area.Y + static_cast<int>(std::lround(design * Unit)); }
    int Size(int design) const { return static_cast<int>(std::lround(design * Unit)); }

    TextTexture& Set(Slot slot, FontKind font, const std::string& text) {
        EnsureText(Texts[slot], Setter, FontSpecs[font], text);
        return Texts[slot];
    }
    void Left(Slot slot, FontKind font, const std::string& text, int x, int y, const Colour& colour) {
        const TextTexture& set = Set(slot, font, text);
        DrawText(set, X(x), Y(y), Whole, colour);
    }
    void Centred(Slot slot, FontKind font, const std::string& text, int y, const Colour& colour) {
        const TextTexture& set = Set(slot, font, text);
        DrawText(set, Area.X + (Area.Width - set.Width) / 2, Y(y), Whole, colour);
    }
    // A dark box behind a centred text, half its height beyond it on each side.
    void Boxed(Slot slot, FontKind font, const std::string& text, int y, const Colour& colour) {
        const TextTexture& set = Set(slot, font, text);
        const int margin = set.Height / 2;
        const int x = Area.X + (Area.Width - set.Width) / 2;
        FillRect({x - margin, Y(y) - margin / 2, set.Width + 2 * margin, set.Height + margin}, Whole, Black, BoxAlpha);
        DrawText(set, x, Y(y), Whole, colour);
    }
    void DrawTable(const FrontView& view);
    void DrawRow(const FrontView& view, int row);
};

void TablePicture::Impl::DrawTable(const FrontView& view) {
    FillRect({X(BoxX), Y(BoxY), Size(BoxW), Size(BoxH)}, Whole, Black, BoxAlpha);
    Centred(HeadingSlot, HeadingFont, view.Heading, HeadingY, White);
    for (int row = 0; row < static_cast<int>(view.Rows.size()); ++row) DrawRow(view, row);
    Centred(HintSlot, HintFont, view.Hint, HintY, Quiet);
    if (!view.Notice.empty()) Centred(NoticeSlot, HintFont, view.Notice, NoticeY, Warning);
}

void TablePicture::Impl::DrawRow(const FrontView& view, int row) {
    const TableRow& shown = view.Rows[row];
    const int y = FirstRowY + row * RowStep;
    if (row == view.Selected) FillRect({X(BoxX + 8), Y(y - 2), Size(BoxW - 16), Size(RowStep - 1)}, Whole, Chosen);
    const Colour& colour = row + 1 == view.Marked ? Marked : shown.Empty ? Quiet : White;
    Left(static_cast<Slot>(FirstRowSlot + row), RowFont, shown.Text, RowX, y, colour);
    if (shown.HasGame)
        FillRect({X(BoxX + BoxW - 24), Y(y + 4), Size(GameMark), Size(GameMark)}, Whole, colour);
}

TablePicture::TablePicture(TextSetter& setter) : Self(std::make_unique<Impl>(setter)) {}

TablePicture::~TablePicture() = default;

std::span<const FontSpec> TablePicture::Faces() { return FontSpecs; }

void TablePicture::Draw(const FrontView& view, const PictureFrame& frame) {
    const bool table = view.Shown == FrontView::Screen::Table;
    const bool banner = view.Shown == FrontView::Screen::Watching || view.Shown == FrontView::Screen::Demo;
    if ((!table && !banner && view.Notice.empty()) || frame.Width <= 0 || frame.Height <= 0) return;
    Impl& s = *Self;
    if (frame.Scale != s.Scale && frame.Scale > 0) {
        s.Scale = frame.Scale;
        for (TextTexture& text : s.Texts) text.Rendered = false;
    }
    s.Setter.SetScale(s.Scale);
    s.Area = MiddleFourThree(frame.Width, frame.Height, frame.Widescreen);
    s.Unit = s.Area.Height / 480.0;
    s.Whole = {0, 0, frame.Width, frame.Height};
    BeginFlatPicture(frame.Width, frame.Height);
    if (table) {
        s.DrawTable(view);
    } else if (view.Shown == FrontView::Screen::Demo) {
        s.Boxed(BannerSlot, DemoFont, view.Banner, DemoY, White);
    } else if (banner) {
        const std::string speed = view.Speed > 1 ? "   x" + std::to_string(view.Speed) : std::string();
        s.Boxed(BannerSlot, BannerFont, view.Banner + speed, BannerY, White);
        s.Boxed(KeysSlot, HintFont, view.Keys, KeysY, Quiet);
    } else {
        s.Boxed(NoticeSlot, HintFont, view.Notice, NoticeY, Warning);
    }
    EndFlatPicture();
}

void TablePicture::ReleaseTextures() {
    for (TextTexture& text : Self->Texts) ReleaseText(text);
}

} // namespace shoals
