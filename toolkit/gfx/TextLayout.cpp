// Layout in passes: decode, advances, number columns, lines, ellipses, fill width, place.
#include "toolkit/gfx/TextLayout.h"

#include <cmath>

namespace quillon::toolkit::gfx {

namespace {

// Code items have no width and are not drawn, but they keep their source range so that carets can
// be placed there. A Spacer is the blank padding that Columns inserts.
enum class TKind : uint8_t { Glyph, Space, Break, Code, Spacer };

// One decoded piece of text. Source to SourceEnd is a half-open range of UTF-16 units, so a
// surrogate pair, a CR LF or a doubled ampersand covers two units with one item.
struct TItem {
    TKind Kind = TKind::Glyph;
    char32_t Ch = 0;
    uint32_t Glyph = 0;
    uint32_t Source = 0;
    uint32_t SourceEnd = 0;
    double Advance = 0;
    TDisplayState State;
    bool Underline = false;
    bool Drawn = false;
    bool Gutter = false; // a space between a number column's end and the next class B code
};

// The share of their width that the spaces of a number column's gutter take: the entries of
// the General MIDI list put an em quad, a space and an em quad there, which at full width
// leave the names two and a half ems from their numbers.
constexpr double GutterShare = 1.0 / 3.0;

struct TLine {
    std::vector<TItem> Items;
    // Cleared only when the width forces a wrap; Fill then stretches the line, while the last line
    // of a paragraph keeps its natural width.
    bool Hard = true; // ends a paragraph
};

// Halves go upwards, also below zero: 2.5 becomes 3 and -2.5 becomes -2.
double Snap(double v) {
    return std::floor(v + 0.5);
}

// Widths of the special spaces, in ems, or a negative value for "the digit" / "the dot".
double SpaceEms(char32_t ch) {
    switch (ch) {
    case 0x2000: return 0.5;
    case 0x2001: return 1.0;
    case 0x2002: return 0.5;
    case 0x2003: return 1.0;
    case 0x2004: return 1.0 / 3.0;
    case 0x2005: return 0.25;
    case 0x2006: return 1.0 / 6.0;
    case 0x2007: return -1.0;
    case 0x2008: return -2.0;
    case 0x2009: return 0.2;
    case 0x200A: return 0.1;
    default: return 0.0;
    }
}

// Serves a single run: the passes hand their work on through Items and then Lines, and Place
// appends the result to Out. It holds references, so the font, the request and the output must
// outlive it.
class TLayouter {
public:
    TLayouter(const TLayoutFont& font, const TLayoutRequest& req, TTextLayout& out)
        : Font(font), Req(req), Out(out), M(font.LayoutMetrics()) {
        const double x = req.XSpacing < req.MaxXSpacing ? req.XSpacing : req.MaxXSpacing;
        // An infinite or NaN spacing would spread into every position, so it counts as none.
        LetterSpacing = std::isfinite(x) ? x : 0.0;
        Width = req.Right - req.Left;
        Measuring = (req.Flags & tfMeasure) != 0;
        SingleLine = (req.Flags & tfSingleLine) != 0;
        Carets = (req.Flags & tfCaretLayout) != 0;
    }

    // The order matters: columns need the advances, line breaking needs the column spacers, and
    // both ellipses and filling need finished lines. Measuring skips those last two, so it reports
    // the natural width.
    void Run() {
        Items.reserve(Req.Text.size() + 4);
        Decode();
        Advances();
        Columns();
        BreakLines();
        if (!Measuring && (Req.Flags & tfEllipsisMask) && Width > 0)
            for (TLine& line : Lines)
                Ellipsis(line);
        if (!Measuring && (Req.Flags & tfFillWidth) && !SingleLine && Width > 0)
            for (TLine& line : Lines)
                Fill(line);
        Place();
    }

private:
    const TLayoutFont& Font;
    const TLayoutRequest& Req;
    TTextLayout& Out;
    const TLayoutMetrics& M;
    double LetterSpacing = 0;
    double Width = 0;
    bool Measuring = false, SingleLine = false, Carets = false;
    std::vector<TItem> Items;
    std::vector<TLine> Lines;

    // Turns UTF-16 units into items. Each item takes a copy of the display state in force at its
    // place, and the state after the last unit goes to Out.End, from where a caller can continue.
    void Decode() {
        const std::u16string_view t = Req.Text;
        const bool prefixes = !(Req.Flags & tfNoPrefix);
        TDisplayState state = Req.Start;
        bool underlineNext = false;
        bool gutter = false;
        for (size_t i = 0; i < t.size();) {
            const uint32_t source = static_cast<uint32_t>(i);
            char32_t ch = t[i++];
            // A valid pair is joined: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. A lone
            // surrogate becomes U+FFFD.
            if (ch >= 0xD800 && ch <= 0xDBFF && i < t.size() && t[i] >= 0xDC00 && t[i] <= 0xDFFF)
                ch = 0x10000 + ((ch - 0xD800) << 10) + (t[i++] - 0xDC00);
            else if (ch >= 0xD800 && ch <= 0xDFFF)
                ch = 0xFFFD;
            TItem item;
            item.Ch = ch;
            item.Source = source;
            item.State = state;
            // An ampersand at the very end of the text has nothing to mark and falls through to be
            // drawn as itself.
            if (prefixes && ch == '&' && !underlineNext && i < t.size() && t[i] != '&') {
                // "&x": the next character is the accelerator.
                underlineNext = true;
                item.Kind = TKind::Code;
                item.SourceEnd = static_cast<uint32_t>(i);
                Items.push_back(item);
                continue;
            }
            if (prefixes && ch == '&' && !underlineNext && i < t.size() && t[i] == '&')
                ++i; // "&&" is one "&"
            item.SourceEnd = static_cast<uint32_t>(i);
            if (ch == '\r' || ch == '\n') {
                if (ch == '\r' && i < t.size() && t[i] == '\n')
                    item.SourceEnd = static_cast<uint32_t>(++i);
                // In single-line text a break is an ordinary space, so the words on both sides
                // stay apart.
                item.Kind = SingleLine ? TKind::Space : TKind::Break;
                item.Ch = ' ';
            } else if (IsDisplayCode(ch)) {
                // The state changes before it is copied, so the code's own item already carries
                // the new state; the column spacer copies it from there.
                ApplyDisplayCode(state, ch);
                item.State = state;
                item.Kind = TKind::Code;
                if (ch >= DisplayCodeClassB)
                    gutter = false;
            } else if (ch == ' ' || ch == '\t' || (ch >= 0x2000 && ch <= 0x200A)) {
                item.Kind = TKind::Space;
                item.Gutter = gutter;
            } else if (ch == ColumnEnd) {
                item.Kind = TKind::Code;
                // Only the end of a real number column opens a gutter; a stray column end leaves
                // the spaces at full width.
                gutter = DisplayColumnDigits(state.ClassB) > 0;
            } else if (ch < 0x20 || ch == 0x7F || (ch >= 0x200B && ch <= 0x200D) || ch == 0x2060 ||
                       ch == 0xFEFF) {
                item.Kind = TKind::Code;
            } else {
                item.Kind = TKind::Glyph;
                item.Glyph = Font.GlyphFor(ch);
                item.Drawn = true;
                item.Underline = (underlineNext && !(Req.Flags & tfHidePrefix)) || DisplayUnderline(state);
            }
            // The mark lasts for one item, whatever its kind: in "& x" the space uses it up and
            // the x gets no underline.
            underlineNext = false;
            Items.push_back(item);
        }
        Out.End = state;
    }

    double SpaceWidth() const { return Font.GlyphAdvance(Font.GlyphFor(' ')); }

    // Gives each item its width, letter spacing included. Breaks and codes stay at 0.
    void Advances() {
        const bool kerning = M.Kerning && !(Req.Flags & tfNoKerning);
        TItem* previous = nullptr;
        for (TItem& item : Items) {
            switch (item.Kind) {
            case TKind::Glyph:
                item.Advance = Font.GlyphAdvance(item.Glyph) + LetterSpacing;
                // A kerning pair is settled on the earlier glyph's advance, which moves the later
                // glyph. The pointer stays valid because Items does not grow during this pass.
                if (kerning && previous)
                    previous->Advance += Font.GlyphKerning(previous->Glyph, item.Glyph);
                previous = &item;
                break;
            case TKind::Space: {
                double w = SpaceWidth();
                // A tab is four spaces wide wherever it stands; there are no tab stops.
                if (item.Ch == '\t') {
                    w *= 4.0;
                } else if (item.Ch >= 0x2000) {
                    const double ems = SpaceEms(item.Ch);
                    if (ems == -1.0)
                        w = Font.GlyphAdvance(Font.GlyphFor('0'));
                    else if (ems == -2.0)
                        w = Font.GlyphAdvance(Font.GlyphFor('.'));
                    else
                        w = ems * M.Em;
                }
                // With an em of 12, an em quad in the gutter shrinks from 12 to 4, before letter
                // spacing is added.
                if (item.Gutter)
                    w *= GutterShare;
                item.Advance = w + LetterSpacing;
                previous = nullptr;
                break;
            }
            case TKind::Break:
                previous = nullptr;
                break;
            case TKind::Code:
            case TKind::Spacer:
                break; // codes break no kerning pair
            }
        }
    }

    // A number column opened by a class B code: a spacer after the code right-aligns the
    // text up to U+0002 (or the line's end, or the next class B code) in the column.
    void Columns() {
        for (size_t i = 0; i < Items.size(); ++i) {
            // This reference points into Items and dies with the insertion below, so the spacer
            // takes all it needs from it first.
            const TItem& code = Items[i];
            if (code.Kind != TKind::Code || !IsDisplayCode(code.Ch) || code.Ch < DisplayCodeClassB)
                continue;
            const int digits = DisplayColumnDigits(code.Ch);
            if (digits == 0)
                continue;
            double content = 0;
            for (size_t k = i + 1; k < Items.size(); ++k) {
                const TItem& it = Items[k];
                if (it.Kind == TKind::Break || it.Ch == ColumnEnd ||
                    (it.Kind == TKind::Code && IsDisplayCode(it.Ch) && it.Ch >= DisplayCodeClassB))
                    break;
                content += it.Advance;
            }
            // With digits 7 wide and no letter spacing, a two-digit column is 14 wide: a single
            // digit gets a spacer of 7, three digits get one of 0 and run over the column.
            const double column = digits * (Font.GlyphAdvance(Font.GlyphFor('0')) + LetterSpacing);
            TItem spacer;
            spacer.Kind = TKind::Spacer;
            spacer.Source = code.SourceEnd;
            spacer.SourceEnd = code.SourceEnd;
            spacer.State = code.State;
            spacer.Advance = column > content ? column - content : 0.0;
            Items.insert(Items.begin() + static_cast<std::ptrdiff_t>(i) + 1, spacer);
            // Steps over the spacer just inserted.
            ++i;
        }
    }

    // Splits Items into lines. With width 50 and items 10 wide, "abc def" overflows at the e: the
    // first line keeps "abc " and the d moves to the next line, where the e joins it.
    void BreakLines() {
        const bool breaking = !SingleLine && !Measuring && (Req.Flags & (tfWordBreak | tfCharBreak)) && Width > 0;
        const bool words = (Req.Flags & tfWordBreak) != 0;
        TLine line;
        line.Items.reserve(Items.size());
        double width = 0;
        std::ptrdiff_t lastSpace = -1; // index in line.Items after which a word break may come
        // A line may be broken only once it holds something other than spaces and codes. So a
        // width smaller than one glyph gives one glyph per line, not empty lines.
        bool hasInk = false;
        for (TItem& item : Items) {
            if (item.Kind == TKind::Break) {
                line.Items.push_back(item);
                line.Hard = true;
                Lines.push_back(std::move(line));
                line = TLine{};
                width = 0;
                lastSpace = -1;
                hasInk = false;
                continue;
            }
            // Spaces never cause a break; they hang over the edge, and LineWidth leaves them out
            // at the end of a line.
            if (breaking && item.Kind != TKind::Space && item.Kind != TKind::Code && hasInk &&
                width + item.Advance > Width) {
                TLine next;
                next.Hard = true;
                if (words && lastSpace >= 0) {
                    // The tail is copied before the line is shortened, or it would be lost.
                    next.Items.assign(line.Items.begin() + lastSpace + 1, line.Items.end());
                    line.Items.resize(static_cast<size_t>(lastSpace) + 1);
                } // else: a character break right here
                line.Hard = false;
                Lines.push_back(std::move(line));
                line = std::move(next);
                // The carried tail starts the new line, so its width and ink are counted afresh.
                // It came after the last space and so holds none to break at.
                width = 0;
                hasInk = false;
                for (const TItem& it : line.Items) {
                    width += it.Advance;
                    hasInk = hasInk || it.Kind != TKind::Code;
                }
                lastSpace = -1;
            }
            if (item.Kind == TKind::Space)
                lastSpace = static_cast<std::ptrdiff_t>(line.Items.size());
            if (item.Kind != TKind::Code && item.Kind != TKind::Space)
                hasInk = true;
            width += item.Advance;
            line.Items.push_back(item);
        }
        // A text ending in a line break opens an empty line only for editing.
        if (!line.Items.empty() || Lines.empty() || Carets)
            Lines.push_back(std::move(line));
    }

    // The width that alignment and the rectangle see: trailing spaces do not count,
    // except in editable text.
    double LineWidth(const std::vector<TItem>& items) const {
        // Codes are trimmed along with spaces, so a space followed by a code still counts as
        // trailing.
        size_t end = items.size();
        if (!Carets)
            while (end > 0 && (items[end - 1].Kind == TKind::Space || items[end - 1].Kind == TKind::Break ||
                               items[end - 1].Kind == TKind::Code))
                --end;
        double w = 0;
        for (size_t i = 0; i < end; ++i)
            w += items[i].Advance;
        return w;
    }

    // Builds the ellipsis in the display state of the given item. Glyph 0 means the font lacks
    // U+2026, and three full stops take its place.
    std::vector<TItem> EllipsisItems(const TItem& like) const {
        std::vector<TItem> dots;
        TItem e = like;
        e.Kind = TKind::Glyph;
        e.Underline = false;
        e.Drawn = true;
        e.Glyph = Font.GlyphFor(0x2026);
        if (e.Glyph != 0) {
            e.Ch = 0x2026;
            e.Advance = Font.GlyphAdvance(e.Glyph) + LetterSpacing;
            dots.push_back(e);
        } else {
            e.Ch = '.';
            e.Glyph = Font.GlyphFor('.');
            e.Advance = Font.GlyphAdvance(e.Glyph) + LetterSpacing;
            dots.assign(3, e);
        }
        return dots;
    }

    static double Sum(const std::vector<TItem>& items) {
        double w = 0;
        for (const TItem& it : items)
            w += it.Advance;
        return w;
    }

    // Shortens a line that is too wide at its start, before its last path part, or at its end. The
    // dots replace the items cut, and a line break taken off first is put back last.
    void Ellipsis(TLine& line) {
        std::vector<TItem>& items = line.Items;
        if (items.empty() || LineWidth(items) <= Width)
            return;
        std::vector<TItem> ending; // a line break stays at the end
        while (!items.empty() && items.back().Kind == TKind::Break) {
            ending.insert(ending.begin(), items.back());
            items.pop_back();
        }
        const uint32_t mode = Req.Flags & tfEllipsisMask;
        // A line of breaks alone has width 0 and has already returned, so there is a first item to
        // copy.
        std::vector<TItem> dots = EllipsisItems(items.front());
        const double dotsWidth = Sum(dots);
        // Drops items from the end until the rest and the dots fit the room and no space stands
        // before the dots. It returns the source of the first item cut: of six glyphs 10 wide,
        // with dots of 10 and room for 40, three stay and the result is the fourth one's source.
        auto cutEnd = [&](std::vector<TItem>& v, double room) {
            uint32_t source = v.empty() ? 0 : v.back().SourceEnd;
            while (!v.empty() && (LineWidth(v) + dotsWidth > room || v.back().Kind == TKind::Space)) {
                source = v.back().Source;
                v.pop_back();
            }
            return source;
        };
        if (mode == tfStartEllipsis) {
            std::vector<TItem> kept;
            double w = 0;
            // Walks back from the end and keeps what fits beside the dots, so the end of the text
            // stays readable.
            for (size_t i = items.size(); i-- > 0;) {
                if (w + items[i].Advance + dotsWidth > Width)
                    break;
                w += items[i].Advance;
                kept.insert(kept.begin(), items[i]);
            }
            while (!kept.empty() && kept.front().Kind == TKind::Space)
                kept.erase(kept.begin());
            const uint32_t source = items.front().Source;
            for (TItem& d : dots) {
                // The dots cover the whole cut range, so carets inside it land at the ellipsis.
                d.Source = source;
                d.SourceEnd = kept.empty() ? items.back().SourceEnd : kept.front().Source;
                d.State = kept.empty() ? items.back().State : kept.front().State;
            }
            kept.insert(kept.begin(), dots.begin(), dots.end());
            items = std::move(kept);
        } else {
            std::ptrdiff_t separator = -1;
            if (mode == tfPathEllipsis)
                for (size_t i = items.size(); i-- > 1;)
                    if (items[i].Ch == '\\' || items[i].Ch == '/') {
                        separator = static_cast<std::ptrdiff_t>(i);
                        break;
                    }
            std::vector<TItem> tail;
            if (separator > 0) {
                tail.assign(items.begin() + separator, items.end());
                items.resize(static_cast<size_t>(separator));
                const double tailWidth = LineWidth(tail);
                // The line is joined again, and the cut at the end below applies instead.
                if (tailWidth + dotsWidth > Width) { // the last part alone is too wide
                    items.insert(items.end(), tail.begin(), tail.end());
                    tail.clear();
                } else {
                    // The head gets the room the tail leaves, so a long path keeps its start and
                    // its whole last part, as in "C:\d…\name.txt".
                    const uint32_t source = cutEnd(items, Width - tailWidth);
                    for (TItem& d : dots) {
                        d.Source = source;
                        d.SourceEnd = tail.front().Source;
                    }
                    items.insert(items.end(), dots.begin(), dots.end());
                    items.insert(items.end(), tail.begin(), tail.end());
                    items.insert(items.end(), ending.begin(), ending.end());
                    return;
                }
            }
            const uint32_t source = cutEnd(items, Width);
            for (TItem& d : dots) {
                // An empty range: the dots claim no caret positions, and Place fills in those of
                // the units cut.
                d.Source = source;
                d.SourceEnd = source;
            }
            items.insert(items.end(), dots.begin(), dots.end());
        }
        items.insert(items.end(), ending.begin(), ending.end());
    }

    // Stretches a wrapped line to the full width, first between letters if asked, then at the
    // spaces with what is left.
    void Fill(TLine& line) {
        if (line.Hard)
            return;
        std::vector<TItem>& items = line.Items;
        double extra = Width - LineWidth(items);
        if (extra <= 0)
            return;
        // Only items before the last glyph take part, because widening trailing spaces would not
        // move the visible edge.
        size_t end = items.size();
        while (end > 0 && items[end - 1].Kind != TKind::Glyph)
            --end;
        if (Req.Flags & tfFillLetters) {
            size_t gaps = 0;
            for (size_t i = 0; i + 1 < end; ++i)
                gaps += items[i].Kind == TKind::Glyph ? 1 : 0;
            // Keeps the total letter spacing within MaxXSpacing. For "abc de" with 12 to spare and
            // a cap of 2, the four gaps would take 3 each but get 2, and the space takes the
            // remaining 4.
            const double cap = Req.MaxXSpacing - LetterSpacing;
            if (gaps > 0 && cap > 0) {
                double each = extra / static_cast<double>(gaps);
                if (each > cap)
                    each = cap;
                for (size_t i = 0; i + 1 < end; ++i)
                    if (items[i].Kind == TKind::Glyph) {
                        items[i].Advance += each;
                        extra -= each;
                    }
            }
        }
        size_t spaces = 0;
        for (size_t i = 0; i < end; ++i)
            spaces += items[i].Kind == TKind::Space ? 1 : 0;
        if (spaces > 0 && extra > 0) {
            const double each = extra / static_cast<double>(spaces);
            for (size_t i = 0; i < end; ++i)
                if (items[i].Kind == TKind::Space)
                    items[i].Advance += each;
        }
    }

    void Place() {
        const size_t n = Lines.size();
        const double advance = M.LineHeight * Req.YSpacing;
        // BreakLines leaves at least one line, so n - 1 cannot wrap around. Three lines of height
        // 10 at spacing 1.5 make 2 * 15 + 10 = 40.
        const double block = static_cast<double>(n - 1) * advance + M.LineHeight;
        const double height = Req.Bottom - Req.Top;
        const bool keepInside = (Req.Flags & tfKeepInside) != 0;
        double top = Req.Top;
        if (!Measuring && (Req.Flags & tfVCenterUpper)) {
            // Centres the span from the top of the first line's capitals to the last baseline, so
            // descenders do not push the text up.
            const double firstBaseline =
                (Req.Top + Req.Bottom) * 0.5 + M.CapHeight * 0.5 - static_cast<double>(n - 1) * advance * 0.5;
            top = firstBaseline - M.Ascent;
        } else if (!Measuring && (Req.Flags & tfVCenter)) {
            top = Req.Top + (height - block) * 0.5;
        }
        // Text taller than its rectangle then starts at the top edge and overflows only at the
        // bottom.
        if (keepInside && top < Req.Top)
            top = Req.Top;
        const uint32_t align = Req.Flags & tfHAlignMask;
        if (Carets)
            Out.Carets.assign(Req.Text.size() + 1, TCaretPosition{});
        std::vector<bool> caretSet(Carets ? Req.Text.size() + 1 : 0, false);
        bool first = true;
        for (size_t li = 0; li < n; ++li) {
            const TLine& line = Lines[li];
            double baseline = top + static_cast<double>(li) * advance + M.Ascent;
            if (M.SnapBaseline)
                baseline = Snap(baseline);
            // Taken from the snapped baseline, so the line's box moves with its glyphs.
            const double lineTop = baseline - M.Ascent;
            const double w = LineWidth(line.Items);
            double x = Req.Left;
            // Uses the width without trailing spaces, so right-aligned and centred text lines up
            // by its visible end.
            if (!Measuring && align == tfRight)
                x = Req.Right - w;
            else if (!Measuring && align != 0)
                x = Req.Left + (Width - w) * 0.5;
            if (keepInside && x < Req.Left)
                x = Req.Left;
            if (M.SnapLineStart)
                x = Snap(x);
            TLaidLine laid{lineTop, baseline, x, x + w};
            Out.Lines.push_back(laid);
            if (first || laid.Left < Out.Left)
                Out.Left = laid.Left;
            if (first || laid.Right > Out.Right)
                Out.Right = laid.Right;
            if (first)
                Out.Top = lineTop;
            Out.Bottom = lineTop + M.LineHeight;
            first = false;
            double pen = x;
            for (const TItem& item : line.Items) {
                if (Carets)
                    for (uint32_t s = item.Source; s < item.SourceEnd && s < caretSet.size(); ++s)
                        if (!caretSet[s]) {
                            // The first item to claim a unit wins, so the second and third full
                            // stops of an ellipsis do not move its caret.
                            Out.Carets[s] = {pen, static_cast<uint32_t>(li)};
                            caretSet[s] = true;
                        }
                if (item.Drawn) {
                    const int alpha = DisplayAlpha16(item.State);
                    Out.Glyphs.push_back({item.Glyph, pen, baseline, alpha, item.Source});
                    // The underline stops before the letter spacing and so does not reach into the
                    // gap after the glyph.
                    if (item.Underline)
                        Out.Underlines.push_back({pen, pen + item.Advance - LetterSpacing,
                                                  baseline + M.UnderlineOffset, M.UnderlineThickness, alpha});
                }
                pen += item.Advance;
            }
            // The position after the last unit belongs to no item; it takes the pen at the end of
            // the last line.
            if (Carets && li + 1 == n && Req.Text.size() < caretSet.size()) {
                Out.Carets[Req.Text.size()] = {pen, static_cast<uint32_t>(li)};
                caretSet[Req.Text.size()] = true;
            }
        }
        // Units that no item placed (cut by an ellipsis) take the position before them.
        for (size_t s = 0; s < caretSet.size(); ++s)
            if (!caretSet[s] && s > 0)
                Out.Carets[s] = Out.Carets[s - 1];
    }
};

} // namespace

// The passes only append to the lists, so leftovers of an earlier text would mix with the new one.
// Carets stay empty unless tfCaretLayout is set.
void LayOutText(const TLayoutFont& font, const TLayoutRequest& request, TTextLayout& out) {
    // Cleared, not replaced: a caller that lays out text after text keeps the storage.
    out.Glyphs.clear();
    out.Lines.clear();
    out.Underlines.clear();
    out.Carets.clear();
    out.End = TDisplayState{};
    out.Left = out.Top = out.Right = out.Bottom = 0;
    TLayouter(font, request, out).Run();
}

} // namespace quillon::toolkit::gfx
