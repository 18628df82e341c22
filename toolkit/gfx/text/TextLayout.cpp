// Layout in passes over one list of items: decode (with advances and kerning), number
// columns, lines, ellipses, fill width, place. Lines are runs of the item list; a line
// that an ellipsis rewrites gets its new items at the list's end.
#include "toolkit/gfx/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace quillon::toolkit::gfx {

namespace {

using TKind = TLayoutWork::TKind;
using TItem = TLayoutWork::TItem;
using TLine = TLayoutWork::TLine;
using TItems = std::vector<TItem>;

// The share of their width that the spaces of a number column's gutter take: the entries of
// the General MIDI list put an em quad, a space and an em quad there, which at full width
// leave the names two and a half ems from their numbers.
constexpr double GutterShare = 1.0 / 3.0;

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

bool IsClassBCode(const TItem& it) {
    return it.Kind == TKind::Code && IsDisplayCode(it.Ch) && it.Ch >= DisplayCodeClassB;
}

class TLayouter {
public:
    TLayouter(const TLayoutFont& font, const TLayoutRequest& req, TTextLayout& out)
        : Font(font), Req(req), Out(out), M(font.LayoutMetrics()), Items(out.Work.Items), Lines(out.Work.Lines) {
        const double x = req.XSpacing < req.MaxXSpacing ? req.XSpacing : req.MaxXSpacing;
        LetterSpacing = std::isfinite(x) ? x : 0.0;
        Width = req.Right - req.Left;
        Measuring = (req.Flags & tfMeasure) != 0;
        SingleLine = (req.Flags & (tfSingleLine | tfOneLine)) != 0;
        Carets = (req.Flags & tfCaretLayout) != 0;
        RecordCarets = Carets || req.CaretPositions;
        Items.clear();
        Lines.clear();
    }

    void Run() {
        if (Items.capacity() < Req.Text.size() + 4)
            Items.reserve(Req.Text.size() + 4);
        Decode();
        if (HasColumns)
            Columns();
        BreakLines();
        if (HasTabs)
            Tabs();
        if (!Measuring && (Req.Flags & tfEllipsisMask) && Width > 0)
            for (size_t li = 0; li < Lines.size(); ++li)
                Ellipsis(Lines[li]);
        if (!Measuring && (Req.Flags & tfFillWidth) && !SingleLine && Width > 0)
            for (const TLine& line : Lines)
                Fill(line);
        Place();
    }

private:
    const TLayoutFont& Font;
    const TLayoutRequest& Req;
    TTextLayout& Out;
    const TLayoutMetrics& M;
    TItems& Items;
    std::vector<TLine>& Lines;
    double LetterSpacing = 0;
    double Width = 0;
    bool Measuring = false, SingleLine = false, Carets = false, RecordCarets = false;
    bool HasColumns = false, HasBreaks = false, HasTabs = false;
    // Advances asked for again and again, each found once per layout.
    double FSpace = 0, FDigit = 0, FDot = 0;
    bool HaveSpace = false, HaveDigit = false, HaveDot = false;

    double AdvanceOf(char32_t ch, double& kept, bool& have) {
        if (!have) {
            kept = Font.LayoutGlyph(ch).Advance;
            have = true;
        }
        return kept;
    }
    double SpaceWidth() { return AdvanceOf(' ', FSpace, HaveSpace); }
    double DigitWidth() { return AdvanceOf('0', FDigit, HaveDigit); }

    // The advance of a tab at pen position x from the line's start: to the next stop. A pen
    // within a hair of a stop counts as on it, so a tab never takes a sliver.
    double TabAdvance(double x) {
        double stop = Req.TabWidth;
        if (!(stop > 0 && stop < 1e7))
            stop = 8.0 * SpaceWidth();
        if (!(stop > 0) || !(x > -1e8 && x < 1e8))
            return 0.0;
        return (std::floor(x / stop + 1e-9) + 1.0) * stop - x;
    }

    // Every tab of every line gets its advance from its place on the line.
    void Tabs() {
        for (const TLine& line : Lines) {
            double x = 0;
            for (uint32_t k = line.Begin; k < line.End; ++k) {
                TItem& item = Items[k];
                if (item.Kind == TKind::Space && item.Ch == '\t')
                    item.Advance = TabAdvance(x);
                x += item.Advance;
            }
        }
    }

    // Decodes the text into items and gives each its advance: a glyph its own plus the
    // letter spacing, with the kerning of each pair added to the first of the two once the
    // second is known (a space or a line break ends a pair, codes do not).
    void Decode() {
        const std::u16string_view t = Req.Text;
        const bool prefixes = !(Req.Flags & tfNoPrefix);
        const bool kerning = M.Kerning && !(Req.Flags & tfNoKerning);
        const bool hidePrefix = (Req.Flags & tfHidePrefix) != 0;
        TDisplayState state = Req.Start;
        bool underlineNext = false;
        bool gutter = false;
        size_t previous = SIZE_MAX; // the glyph a kerning pair would start with
        for (size_t i = 0; i < t.size();) {
            const uint32_t source = static_cast<uint32_t>(i);
            char32_t ch = t[i++];
            TItem item;
            item.Source = source;
            item.State = state;
            if (ch > 0x20 && ch < 0x7F && (ch != '&' || !prefixes)) {
                // Printable ASCII other than a prefix: a glyph, the common case.
            } else if (ch >= 0xD800 && ch <= 0xDBFF && i < t.size() && t[i] >= 0xDC00 && t[i] <= 0xDFFF) {
                ch = 0x10000 + ((ch - 0xD800) << 10) + (t[i++] - 0xDC00);
            } else if (ch >= 0xD800 && ch <= 0xDFFF) {
                ch = 0xFFFD;
            } else if (prefixes && ch == '&' && !underlineNext && i < t.size()) {
                if (t[i] != '&') {
                    // "&x": the next character is the accelerator.
                    underlineNext = true;
                    item.Ch = ch;
                    item.Kind = TKind::Code;
                    item.SourceEnd = static_cast<uint32_t>(i);
                    Items.push_back(item);
                    continue;
                }
                ++i; // "&&" is one "&"
            }
            item.Ch = ch;
            item.SourceEnd = static_cast<uint32_t>(i);
            if (ch > 0x20 && ch < 0x7F) {
                AddGlyph(item, ch, underlineNext, hidePrefix, state, kerning, previous);
            } else if (ch == '\r' || ch == '\n') {
                if (ch == '\r' && i < t.size() && t[i] == '\n')
                    item.SourceEnd = static_cast<uint32_t>(++i);
                item.Kind = SingleLine ? TKind::Space : TKind::Break;
                item.Ch = ' ';
                if (item.Kind == TKind::Space)
                    item.Advance = SpaceWidth() + LetterSpacing;
                else
                    HasBreaks = true;
                previous = SIZE_MAX;
                Items.push_back(item);
            } else if (IsDisplayCode(ch)) {
                ApplyDisplayCode(state, ch);
                item.State = state;
                item.Kind = TKind::Code;
                Items.push_back(item);
                if (ch >= DisplayCodeClassB) {
                    gutter = false;
                    if (DisplayColumnDigits(ch) > 0) {
                        // A number column: its spacer follows the code (Columns).
                        TItem spacer;
                        spacer.Kind = TKind::Spacer;
                        spacer.Source = item.SourceEnd;
                        spacer.SourceEnd = item.SourceEnd;
                        spacer.State = item.State;
                        Items.push_back(spacer);
                        HasColumns = true;
                    }
                }
            } else if (ch == ' ' || ch == '\t' || (ch >= 0x2000 && ch <= 0x200A)) {
                item.Kind = TKind::Space;
                item.Gutter = gutter;
                double w = SpaceWidth();
                if (ch == '\t') {
                    w = 0.0; // its stop is known once its line is (Tabs)
                    HasTabs = true;
                } else if (ch >= 0x2000) {
                    const double ems = SpaceEms(ch);
                    if (ems == -1.0)
                        w = DigitWidth();
                    else if (ems == -2.0)
                        w = AdvanceOf('.', FDot, HaveDot);
                    else
                        w = ems * M.Em;
                }
                if (item.Gutter)
                    w *= GutterShare;
                item.Advance = w + LetterSpacing;
                previous = SIZE_MAX;
                Items.push_back(item);
            } else if (ch == ColumnEnd) {
                item.Kind = TKind::Code;
                gutter = DisplayColumnDigits(state.ClassB) > 0;
                Items.push_back(item);
            } else if (ch < 0x20 || ch == 0x7F || (ch >= 0x200B && ch <= 0x200D) || ch == 0x2060 || ch == 0xFEFF) {
                item.Kind = TKind::Code;
                Items.push_back(item);
            } else {
                AddGlyph(item, ch, underlineNext, hidePrefix, state, kerning, previous);
            }
            underlineNext = false;
        }
        Out.End = state;
    }

    void AddGlyph(TItem& item, char32_t ch, bool underlineNext, bool hidePrefix, const TDisplayState& state,
                  bool kerning, size_t& previous) {
        const TLayoutGlyph g = Font.LayoutGlyph(ch);
        item.Kind = TKind::Glyph;
        item.Glyph = g.Glyph;
        item.Drawn = true;
        item.Underline = (underlineNext && !hidePrefix) || DisplayUnderline(state);
        item.Advance = g.Advance + LetterSpacing;
        if (kerning && previous != SIZE_MAX) {
            TItem& left = Items[previous];
            left.Advance += Font.GlyphKerning(left.Glyph, item.Glyph);
        }
        previous = Items.size();
        Items.push_back(item);
    }

    // A number column opened by a class B code: the spacer after the code right-aligns the
    // text up to U+0002 (or the line's end, or the next class B code) in the column.
    void Columns() {
        for (size_t i = 1; i < Items.size(); ++i) {
            if (Items[i].Kind != TKind::Spacer)
                continue;
            double content = 0;
            for (size_t k = i + 1; k < Items.size(); ++k) {
                const TItem& it = Items[k];
                if (it.Kind == TKind::Break || it.Ch == ColumnEnd || IsClassBCode(it))
                    break;
                content += it.Advance;
            }
            const double column = DisplayColumnDigits(Items[i - 1].Ch) * (DigitWidth() + LetterSpacing);
            Items[i].Advance = column > content ? column - content : 0.0;
        }
    }

    void BreakLines() {
        const bool breaking = !SingleLine && !Measuring && (Req.Flags & (tfWordBreak | tfCharBreak)) && Width > 0;
        const bool words = (Req.Flags & tfWordBreak) != 0;
        const size_t n = Items.size();
        if (!breaking && !HasBreaks) { // one line of everything, however empty
            Lines.push_back(TLine{0, static_cast<uint32_t>(n), true});
            return;
        }
        TLine line;
        double width = 0;
        size_t lastSpace = SIZE_MAX; // the item after which a word break may come
        bool hasInk = false;
        for (size_t i = 0; i < n; ++i) {
            TItem& item = Items[i];
            if (item.Kind == TKind::Space && item.Ch == '\t')
                item.Advance = TabAdvance(width);
            if (item.Kind == TKind::Break) {
                line.End = static_cast<uint32_t>(i + 1);
                line.Hard = true;
                Lines.push_back(line);
                line = TLine{static_cast<uint32_t>(i + 1), static_cast<uint32_t>(i + 1), true};
                width = 0;
                lastSpace = SIZE_MAX;
                hasInk = false;
                continue;
            }
            if (breaking && item.Kind != TKind::Space && item.Kind != TKind::Code && hasInk &&
                width + item.Advance > Width) {
                // A word break after the last space, else a character break right here.
                const size_t at = words && lastSpace != SIZE_MAX ? lastSpace + 1 : i;
                line.End = static_cast<uint32_t>(at);
                line.Hard = false;
                Lines.push_back(line);
                line = TLine{static_cast<uint32_t>(at), static_cast<uint32_t>(at), true};
                width = 0;
                hasInk = false;
                for (size_t k = at; k < i; ++k) {
                    if (Items[k].Kind == TKind::Space && Items[k].Ch == '\t')
                        Items[k].Advance = TabAdvance(width);
                    width += Items[k].Advance;
                    hasInk = hasInk || Items[k].Kind != TKind::Code;
                }
                lastSpace = SIZE_MAX;
            }
            if (item.Kind == TKind::Space)
                lastSpace = i;
            if (item.Kind != TKind::Code && item.Kind != TKind::Space)
                hasInk = true;
            width += item.Advance;
        }
        line.End = static_cast<uint32_t>(n);
        // A text ending in a line break opens an empty line only for editing.
        if (line.End > line.Begin || Lines.empty() || Carets)
            Lines.push_back(line);
    }

    // The width that alignment and the rectangle see: trailing spaces do not count,
    // except in editable text.
    double LineWidth(const TItem* items, size_t count) const {
        size_t end = count;
        if (!Carets)
            while (end > 0 && (items[end - 1].Kind == TKind::Space || items[end - 1].Kind == TKind::Break ||
                               items[end - 1].Kind == TKind::Code))
                --end;
        double w = 0;
        for (size_t i = 0; i < end; ++i)
            w += items[i].Advance;
        return w;
    }
    double LineWidth(const TItems& items) const { return LineWidth(items.data(), items.size()); }
    double LineWidth(const TLine& line) const { return LineWidth(Items.data() + line.Begin, line.End - line.Begin); }

    // The width a line is fitted into the rectangle with (aligned, justified): its width
    // without the letter spacing after its last glyph, which leads to no next one. The layout
    // box keeps that spacing, as measuring does.
    double LineExtent(const TLine& line) const {
        const TItem* items = Items.data() + line.Begin;
        size_t end = line.End - line.Begin;
        if (!Carets)
            while (end > 0 && (items[end - 1].Kind == TKind::Space || items[end - 1].Kind == TKind::Break ||
                               items[end - 1].Kind == TKind::Code))
                --end;
        const double w = LineWidth(line);
        return end > 0 && items[end - 1].Kind == TKind::Glyph ? w - LetterSpacing : w;
    }

    void EllipsisItems(const TItem& like, TItems& dots) const {
        dots.clear();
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
    }

    static double Sum(const TItems& items) {
        double w = 0;
        for (const TItem& it : items)
            w += it.Advance;
        return w;
    }

    static void Append(TItems& to, const TItems& from) { to.insert(to.end(), from.begin(), from.end()); }

    // A line wider than the rectangle, cut as the ellipsis flag says. Its new items go to the
    // end of the item list.
    void Ellipsis(TLine& line) {
        if (line.End == line.Begin || LineWidth(line) <= Width)
            return;
        TLayoutWork& work = Out.Work;
        TItems& items = work.Line;
        items.assign(Items.begin() + line.Begin, Items.begin() + line.End);
        TItems& ending = work.Ending; // a line break stays at the end
        ending.clear();
        while (!items.empty() && items.back().Kind == TKind::Break) {
            ending.insert(ending.begin(), items.back());
            items.pop_back();
        }
        const uint32_t mode = Req.Flags & tfEllipsisMask;
        TItems& dots = work.Dots;
        EllipsisItems(items.front(), dots);
        const double dotsWidth = Sum(dots);
        auto cutEnd = [&](TItems& v, double room) {
            uint32_t source = v.empty() ? 0 : v.back().SourceEnd;
            while (!v.empty() && (LineWidth(v) + dotsWidth > room || v.back().Kind == TKind::Space)) {
                source = v.back().Source;
                v.pop_back();
            }
            return source;
        };
        TItems& kept = work.Kept;
        kept.clear();
        if (mode == tfStartEllipsis) {
            double w = 0;
            size_t from = items.size();
            while (from > 0 && !(w + items[from - 1].Advance + dotsWidth > Width)) {
                w += items[from - 1].Advance;
                --from;
            }
            while (from < items.size() && items[from].Kind == TKind::Space)
                ++from;
            const bool none = from == items.size();
            const uint32_t source = items.front().Source;
            for (TItem& d : dots) {
                d.Source = source;
                d.SourceEnd = none ? items.back().SourceEnd : items[from].Source;
                d.State = none ? items.back().State : items[from].State;
            }
            Append(kept, dots);
            kept.insert(kept.end(), items.begin() + static_cast<std::ptrdiff_t>(from), items.end());
            std::swap(items, kept);
        } else {
            size_t separator = 0;
            if (mode == tfPathEllipsis)
                for (size_t i = items.size(); i-- > 1;)
                    if (items[i].Ch == '\\' || items[i].Ch == '/') {
                        separator = i;
                        break;
                    }
            bool done = false;
            if (separator > 0) {
                TItems& tail = kept;
                tail.assign(items.begin() + static_cast<std::ptrdiff_t>(separator), items.end());
                items.resize(separator);
                const double tailWidth = LineWidth(tail);
                if (tailWidth + dotsWidth > Width) { // the last part alone is too wide
                    Append(items, tail);
                } else {
                    const uint32_t source = cutEnd(items, Width - tailWidth);
                    for (TItem& d : dots) {
                        d.Source = source;
                        d.SourceEnd = tail.front().Source;
                    }
                    Append(items, dots);
                    Append(items, tail);
                    done = true;
                }
            }
            if (!done) {
                const uint32_t source = cutEnd(items, Width);
                for (TItem& d : dots) {
                    d.Source = source;
                    d.SourceEnd = source;
                }
                Append(items, dots);
            }
        }
        Append(items, ending);
        line.Begin = static_cast<uint32_t>(Items.size());
        Append(Items, items);
        line.End = static_cast<uint32_t>(Items.size());
    }

    void Fill(const TLine& line) {
        if (line.Hard)
            return;
        TItem* items = Items.data() + line.Begin;
        double extra = Width - LineExtent(line);
        if (extra <= 0)
            return;
        size_t end = line.End - line.Begin;
        while (end > 0 && items[end - 1].Kind != TKind::Glyph)
            --end;
        if (Req.Flags & tfFillLetters) {
            size_t gaps = 0;
            for (size_t i = 0; i + 1 < end; ++i)
                gaps += items[i].Kind == TKind::Glyph ? 1 : 0;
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
        const double block = static_cast<double>(n - 1) * advance + M.LineHeight;
        const double height = Req.Bottom - Req.Top;
        const bool keepInside = (Req.Flags & tfKeepInside) != 0;
        double top = Req.Top;
        if (!Measuring && (Req.Flags & tfVCenterUpper)) {
            const double firstBaseline =
                (Req.Top + Req.Bottom) * 0.5 + M.CapHeight * 0.5 - static_cast<double>(n - 1) * advance * 0.5;
            top = firstBaseline - M.Ascent;
        } else if (!Measuring && (Req.Flags & tfVCenter)) {
            top = Req.Top + (height - block) * 0.5;
        }
        if (keepInside && top < Req.Top)
            top = Req.Top;
        const uint32_t align = Req.Flags & tfHAlignMask;
        std::vector<uint8_t>& caretSet = Out.Work.CaretSet;
        caretSet.assign(RecordCarets ? Req.Text.size() + 1 : 0, 0);
        if (RecordCarets)
            Out.Carets.assign(Req.Text.size() + 1, TCaretPosition{});
        // The tone of the display state, found again only when the state changes.
        TDisplayState toneState;
        int tone = DisplayAlpha16(toneState);
        bool first = true;
        for (size_t li = 0; li < n; ++li) {
            const TLine& line = Lines[li];
            double baseline = top + static_cast<double>(li) * advance + M.Ascent;
            if (M.SnapBaseline)
                baseline = Snap(baseline);
            const double lineTop = baseline - M.Ascent;
            const double w = LineWidth(line);
            double x = Req.Left;
            if (!Measuring && align == tfRight)
                x = Req.Right - LineExtent(line);
            else if (!Measuring && align != 0)
                x = Req.Left + (Width - LineExtent(line)) * 0.5;
            if (keepInside && x < Req.Left)
                x = Req.Left;
            if (M.SnapLineStart)
                x = Snap(x);
            TLaidLine laid{lineTop, baseline, x, x + w};
            const uint32_t after = Out.Lines.empty() ? 0 : Out.Lines.back().Last;
            laid.First = line.End > line.Begin ? Items[line.Begin].Source : after;
            laid.Last = line.End > line.Begin ? Items[line.End - 1].SourceEnd : laid.First;
            if (line.End == line.Begin && li + 1 == n)
                laid.First = laid.Last = static_cast<uint32_t>(Req.Text.size());
            laid.Wrapped = !line.Hard;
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
            for (uint32_t k = line.Begin; k < line.End; ++k) {
                const TItem& item = Items[k];
                if (RecordCarets)
                    for (uint32_t s = item.Source; s < item.SourceEnd && s < caretSet.size(); ++s)
                        if (!caretSet[s]) {
                            Out.Carets[s] = {pen, static_cast<uint32_t>(li)};
                            caretSet[s] = 1;
                        }
                if (item.Drawn) {
                    if (!(item.State == toneState)) {
                        toneState = item.State;
                        tone = DisplayAlpha16(toneState);
                    }
                    Out.Glyphs.push_back({item.Glyph, pen, baseline, tone, item.Source});
                    if (item.Underline)
                        Out.Underlines.push_back({pen, pen + item.Advance - LetterSpacing,
                                                  baseline + M.UnderlineOffset, M.UnderlineThickness, tone,
                                                  item.Source});
                }
                pen += item.Advance;
            }
            Out.Lines.back().End = pen;
            if (RecordCarets && li + 1 == n && Req.Text.size() < caretSet.size()) {
                Out.Carets[Req.Text.size()] = {pen, static_cast<uint32_t>(li)};
                caretSet[Req.Text.size()] = 1;
            }
        }
        // Units that no item placed (cut by an ellipsis) take the position before them.
        for (size_t s = 0; s < caretSet.size(); ++s)
            if (!caretSet[s] && s > 0)
                Out.Carets[s] = Out.Carets[s - 1];
    }
};

} // namespace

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
