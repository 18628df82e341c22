// [text] TDIB's text operations: a text record for the font object, filled from the bitmap's
// clip.
//
// The font object draws into the clip alone: the record's pixels start at the clip's
// top-left pixel and are the clip's size, and the layout rectangle is given relative to that
// pixel, its top and bottom moved down by the font's YOffset. Bounds come back in the same
// terms and are moved back into drawing coordinates: the layout box (tfLayoutBounds) through
// the reference line clip.top - YOffset it was given in, the ink box (tfInkBounds) through
// the clip's top, since it is measured on the pixels.
#include <string>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/text/FontObject.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/gfx/text/TextFlags.h"

namespace quillon::toolkit::gfx {

namespace {

// The zero-terminated copy the record needs, kept between calls (UI thread only) so that
// drawing allocates nothing once the longest text has been seen.
const char16_t* Terminated(std::u16string_view text) {
    static std::u16string buffer;
    buffer.assign(text.data(), text.size());
    return buffer.c_str();
}

int32_t Nearest(double v) {
    return platform::RoundHalfEven(v);
}

} // namespace

void TDIB::DrawTextF(TQuickFont& font, std::u16string_view text, TRectD& rect, uint32_t flags, uint32_t colour,
                     int32_t alpha) {
    DrawTextF(font, text, rect, flags, colour, alpha, TTextOptions{});
}

void TDIB::DrawTextF(TQuickFont& font, std::u16string_view text, TRectD& rect, uint32_t flags, uint32_t colour,
                     int32_t alpha, const TTextOptions& options) {
    const bool bounds = (flags & tfBoundsMask) != 0;
    if (!bounds && alpha <= 0)
        return;
    const TRect saved = FClipRect;
    const bool clip = (flags & tfClip) != 0;
    if (clip) {
        const TRect r{Nearest(rect.Left), Nearest(rect.Top), Nearest(rect.Right), Nearest(rect.Bottom)};
        if (!IntersectClip(r, saved)) {
            FClipRect = saved;
            NotifyClip();
            if (bounds)
                rect = TRectD{};
            return;
        }
    }
    const TRect area = FClipRect;
    const double yOffset = font.YOffset();
    TTextParams record;
    if (!area.IsEmpty() && BitCount() == 32 && !Empty() && alpha > 0) {
        record.Pixels = PixelAddress(area.Left, area.Top); // unshares
        record.Stride = Stride();
        record.Width = area.Width();
        record.Height = area.Height();
    }
    const double reference = area.Top - yOffset;
    record.Left = rect.Left - area.Left;
    record.Right = rect.Right - area.Left;
    record.Top = rect.Top - reference;
    record.Bottom = rect.Bottom - reference;
    // From a unit on: the rest of the text, its selection moved with it.
    const uint32_t from = options.From < text.size() ? options.From : static_cast<uint32_t>(text.size());
    TTextOptions objectOptions = font.ObjectOptions(options);
    TTextSelection& sel = objectOptions.Selection;
    sel.From = sel.From > from ? sel.From - from : 0;
    sel.To = sel.To > from ? sel.To - from : 0;
    record.Text = Terminated(text.substr(from));
    record.Flags = flags;
    record.Color = colour;
    record.Alpha = alpha;
    record.XSpacing = font.XSpacing();
    record.YSpacing = font.YSpacing();
    record.MaxXSpacing = font.MaxXSpacing();
    font.FontObject().Text(record, nullptr, objectOptions);
    if (bounds) {
        const double top = (flags & tfInkBounds) ? area.Top : reference;
        rect = TRectD{record.Left + area.Left, record.Top + top, record.Right + area.Left, record.Bottom + top};
    }
    if (clip) {
        FClipRect = saved;
        NotifyClip();
    }
}

void TDIB::DrawText(TQuickFont& font, std::u16string_view text, TRect& rect, uint32_t flags, uint32_t colour,
                    int32_t alpha) {
    DrawText(font, text, rect, flags, colour, alpha, TTextOptions{});
}

void TDIB::DrawText(TQuickFont& font, std::u16string_view text, TRect& rect, uint32_t flags, uint32_t colour,
                    int32_t alpha, const TTextOptions& options) {
    TRectD r{static_cast<double>(rect.Left), static_cast<double>(rect.Top), static_cast<double>(rect.Right),
             static_cast<double>(rect.Bottom)};
    DrawTextF(font, text, r, flags, colour, alpha, options);
    if (flags & tfBoundsMask)
        rect = TRect{Nearest(r.Left), Nearest(r.Top), Nearest(r.Right), Nearest(r.Bottom)};
}

} // namespace quillon::toolkit::gfx
