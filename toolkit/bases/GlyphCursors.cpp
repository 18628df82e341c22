/*
 * Draws font glyphs into square bitmaps, turns each bitmap into a platform cursor and puts its
 * handle under an id in the screen's table. One process-wide registry holds the kept cursors, the
 * font, the system facts and the change callback. MakeGlyphCursors uninstalls and clears what is
 * there, then builds the table through MakeGlyphCursor, which sizes, measures, draws,
 * unpremultiplies and installs one cursor. FreeGlyphCursors undoes this and drops the font. Facts
 * are only stored when set, so they show in cursors made afterwards.
 */
#include "toolkit/bases/GlyphCursors.h"

#include <cmath>
#include <memory>

#include "platform/window/Backend.h"
#include "platform/window/PixelBuffer.h"
#include "platform/system/Rounding.h"
#include "platform/window/Screen.h"
#include "toolkit/gfx/text/FontObject.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/runtime/SharedSettings.h"
#include "toolkit/gfx/text/TextFlags.h"

namespace quillon::toolkit::gfx {

namespace {

// The flags of the cursor's steps: measuring the heavy outline's ink, drawing the outline and
// the shadow, drawing the glyph.
constexpr uint32_t MeasureFlags = 0x2A8008;
constexpr uint32_t OutlineFlags = 0x28008;
constexpr uint32_t GlyphFlags = 0x8008;

struct TRegistry {
    std::vector<TGlyphCursor> Cursors;
    std::unique_ptr<TQuickFont> Font;
    std::function<void()> OnChanged;
    TCursorSystemFacts Facts;
};

// Made on first use. PrepareGfx reaches it through GlyphCursors, so that it outlives an object
// whose destructor runs StopGfx.
TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

void Changed() {
    if (Registry().OnChanged)
        Registry().OnChanged();
}

// The framework's cursor table: each kept cursor as a platform cursor under its id.
void Install(TGlyphCursor& cursor) {
    const TDIB& image = cursor.Image;
    platform::TPixelBuffer pixels{const_cast<uint8_t*>(image.Bits()), image.Width(), image.Height(), image.Stride()};
    cursor.Handle = platform::Backend().CreateCursor(pixels, {cursor.HotSpot.X, cursor.HotSpot.Y});
    platform::Screen().SetCursors(cursor.Id, cursor.Handle);
}

// The table entry is cleared only while it still holds this handle, so a cursor that other code
// put under the id stays. Clearing comes before destroying, so the table does not keep a dead
// handle. The zeroed Handle makes a second call do nothing.
void Uninstall(TGlyphCursor& cursor) {
    if (!cursor.Handle)
        return;
    if (platform::Screen().Cursors(cursor.Id) == cursor.Handle)
        platform::Screen().SetCursors(cursor.Id, 0);
    platform::Backend().DestroyCursor(cursor.Handle);
    cursor.Handle = 0;
}

// Measuring as TQuickFont::MeasureText does, keeping the whole box.
TRectD MeasureInk(TQuickFont& font, const char16_t* text, uint32_t flags) {
    TTextParams record;
    record.Right = 1048576;
    record.Bottom = 1048576;
    record.Text = text;
    // Layout bounds are the default only when the caller's flags choose no bounds themselves. The
    // measured box comes back in the record's own edges.
    record.Flags = ((flags & tfBoundsMask) ? flags : flags | tfLayoutBounds) & ~static_cast<uint32_t>(tfMeasureClears);
    record.Flags |= tfMeasure;
    record.XSpacing = font.XSpacing();
    record.YSpacing = font.YSpacing();
    record.MaxXSpacing = font.MaxXSpacing();
    font.FontObject().Text(record);
    return {record.Left, record.Top, record.Right, record.Bottom};
}

int32_t Nearest(double v) {
    return platform::RoundHalfEven(v);
}

// Where each cursor glyph of KVCursors.kvfont points, in sixteenths of its em from the em's
// top-left (docs/kvfont-format.md): the tips of the arrows and the hand, the centres of the
// rest. A character the font does not list points at its em's centre.
struct THotSpot {
    char16_t Character;
    double X, Y;
};
constexpr THotSpot HotSpots[] = {
    {u'A', 8.5, 8.5}, {u'P', 8, 1}, {u'Q', 6.5, 6.5}, {u'U', 6, 1}, {u'Z', 1, 1},
    {u'm', 1, 1}, {u'n', 1, 1},     {u'q', 1, 1}, {u's', 1, 1},
};

void DesignedHotSpot(char16_t character, double& x, double& y) {
    x = y = 8;
    for (const THotSpot& h : HotSpots)
        if (h.Character == character) {
            x = h.X;
            y = h.Y;
        }
}

} // namespace

void SetCursorSystemFacts(const TCursorSystemFacts& facts) {
    Registry().Facts = facts;
}

const TCursorSystemFacts& CursorSystemFacts() {
    return Registry().Facts;
}

TQuickFont& CursorFont() {
    std::unique_ptr<TQuickFont>& font = Registry().Font;
    // FreeGlyphCursors resets this pointer, so a later call builds a new font and references taken
    // before the reset are dead.
    if (!font) {
        font = std::make_unique<TQuickFont>();
        font->SetPresetName("KVCursors");
        font->SetFileName("KVCursors.kvfont");
        font->SetOptionFlags(font->OptionFlags() | qfoGlyphFont);
        font->SetWeightAspect(1);
        font->SetHeight(16);
        font->SetHinting(TQFHinting::QFH_Internal);
    }
    return *font;
}

void MakeGlyphCursor(char16_t character, int32_t id, int32_t colour, TQuickFont& font) {
    // 1. The size: the system's, or the cursors' own PPI.
    int32_t width = Registry().Facts.Width, height = Registry().Facts.Height;
    const int32_t ppi = SharedSettings().CursorsPPI;
    // 32 pixels at 96 PPI, scaled: 144 gives 48. A setting of 95 or less leaves the system's size
    // in force. The product is taken in 64 bits so a large PPI cannot overflow it.
    if (ppi > 95)
        width = height = static_cast<int32_t>(static_cast<int64_t>(ppi) * 32 / 96);
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    // 3., 4. The outline's settings and the glyph's height.
    const int32_t shadow = Registry().Facts.Shadow ? 1 : 0;
    font.SetWeight(1.25f);
    font.SetFilter(TQFFilter::QFF_None);
    // The em is half the smaller side, held to 16..64: a 32-pixel cursor gives 16, a 48-pixel one
    // 24, and anything from 128 up gives 64.
    int32_t side = (width < height ? width : height) * 16 / 32;
    side = side < 16 ? 16 : (side > 64 ? 64 : side);
    font.SetHeight(static_cast<float>(side));
    // 5. The box the outlined glyph needs.
    const char16_t text[2] = {character, 0};
    const TRectD ink = MeasureInk(font, text, MeasureFlags);
    // The origin is shifted so that ink reaching left of or above zero still falls inside the
    // image. With Left -1.2 and a shadow, Nearest(1.7) is 2 and ox becomes 3.
    const int32_t ox = Nearest(0.5 - ink.Left) + shadow;
    const int32_t oy = Nearest(0.5 - ink.Top) + shadow;
    // The four extra pixels leave room for the shadow, which is shifted by up to 2 and then
    // blurred. With Right 14.3 and ox 3, the width is 15 + 3 + 4 = 22.
    const int32_t boxWidth = Nearest(ink.Right + 0.5) + ox + 4 * shadow;
    const int32_t boxHeight = Nearest(ink.Bottom + 0.5) + oy + 4 * shadow;
    int32_t square = boxWidth > boxHeight ? boxWidth : boxHeight;
    square = square < 16 ? 16 : (square > 256 ? 256 : square);
    // Rounds up to a multiple of 16, so 22 becomes 32. The cap of 256 is itself a multiple, so
    // rounding cannot pass it.
    square = (square + 15) / 16 * 16;

    // 6., 7. Shadow, heavy outline, glyph, each laid out from (ox, oy) on one line.
    TDIB image = TDIB::CreateSized(square, square, 32);
    const int32_t line = font.LineHeight();
    auto draw = [&](int32_t dx, int32_t dy, uint32_t flags, uint32_t argb, int32_t alpha) {
        TRect rect{ox + dx, oy + dy, square, oy + dy + line};
        image.DrawText(font, std::u16string_view(text, 1), rect, flags, argb, alpha);
    };
    if (shadow) {
        draw(0, 0, OutlineFlags, 0xFF000000u, 64);
        draw(2, 1, OutlineFlags, 0xFF000000u, 64);
        const TRect all{0, 0, square, square};
        // The blur covers the whole image, so it must run while only the shadow is there; after
        // the outline it would soften that too. The second pass smooths the falloff of the first.
        image.BoxBlur(all, {3, 3}, {1, 1});
        image.BoxBlur(all, {3, 3}, {1, 1});
    }
    draw(0, 0, OutlineFlags, 0xFF000000u, 256);
    // The one font serves both looks, so the outline has to be measured and drawn before this
    // switch. The font keeps these settings on return, which is why each call sets weight and
    // filter again at its start.
    font.SetWeight(0);
    font.SetFilter(TQFFilter::QFF_Sharper);
    const uint32_t c = static_cast<uint32_t>(colour);
    // Swaps red and blue, since the colour has red in its low byte: 0x0000FF becomes 0xFFFF0000.
    // An input of -1 has all bits set and gives opaque white.
    const uint32_t argb = 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    draw(0, 0, GlyphFlags, argb, 256);

    // 8. A platform cursor's colour image is straight alpha.
    image.Unpremultiply(TRect{0, 0, square, square});
    // The hot spot: the glyph's own point, laid out from (ox, oy).
    double hx = 0, hy = 0;
    DesignedHotSpot(character, hx, hy);
    // Hot spots are in sixteenths of the em, so an em of 24 scales by 1.5: 'P' at (8, 1) lands at
    // (ox + 12, oy + 1) after flooring. The clamps below keep the point inside the image.
    const double scale = side / 16.0;
    TPoint hot{ox + static_cast<int32_t>(std::floor(hx * scale)), oy + static_cast<int32_t>(std::floor(hy * scale))};
    hot.X = hot.X < 0 ? 0 : (hot.X >= square ? square - 1 : hot.X);
    hot.Y = hot.Y < 0 ? 0 : (hot.Y >= square ? square - 1 : hot.Y);
    TGlyphCursor cursor{id, character, std::move(image), hot};
    for (TGlyphCursor& kept : Registry().Cursors)
        if (kept.Id == id) {
            // The old platform cursor must go before the assignment, which overwrites the only
            // kept copy of its handle. The replacement stays in the same slot.
            Uninstall(kept);
            kept = std::move(cursor);
            Install(kept);
            return;
        }
    Registry().Cursors.push_back(std::move(cursor));
    // Installed only once it is in the registry, because Install writes the handle into the entry
    // it is given.
    Install(Registry().Cursors.back());
}

void MakeGlyphCursors() {
    static constexpr struct {
        int32_t Id;
        char16_t Character;
    } Table[] = {
        {200, u'C'}, {201, u'D'}, {202, u'E'}, {203, u'F'}, {205, u'V'}, {206, u'm'}, {207, u'W'},
        {208, u'Q'}, {209, u'R'}, {210, u'P'}, {211, u't'}, {212, u'u'}, {213, u'v'}, {-22, u'M'},
        {-21, u'U'}, {-20, u'R'}, {-18, u'l'}, {-16, u's'}, {-15, u'J'}, {-14, u'I'}, {-13, u'q'},
        {-12, u'n'}, {-10, u'P'}, {-9, u'G'},  {-8, u'O'},  {-7, u'H'},  {-6, u'N'},  {-3, u'A'},
        {-2, u'Z'},
    };
    // Clearing the vector frees the images but not the platform cursors, so each one is
    // uninstalled first.
    for (TGlyphCursor& c : Registry().Cursors)
        Uninstall(c);
    Registry().Cursors.clear();
    TQuickFont& font = CursorFont();
    for (const auto& entry : Table)
        MakeGlyphCursor(entry.Character, entry.Id, -1, font);
    // Id 0 stands outside the table because its glyph depends on the input device. The callback
    // follows once everything is installed.
    MakeGlyphCursor(SharedSettings().InputDeviceType == 1 ? u'u' : u'Z', 0, -1, font);
    Changed();
}

void FreeGlyphCursors() {
    for (TGlyphCursor& c : Registry().Cursors)
        Uninstall(c);
    Registry().Cursors.clear();
    Registry().Font.reset();
    // The callback outlives the clearing and is told of the empty registry.
    Changed();
}

const TGlyphCursor* GlyphCursor(int32_t id) {
    for (const TGlyphCursor& c : Registry().Cursors)
        if (c.Id == id)
            return &c;
    return nullptr;
}

const std::vector<TGlyphCursor>& GlyphCursors() {
    return Registry().Cursors;
}

std::function<void()>& OnGlyphCursorsChanged() {
    return Registry().OnChanged;
}

} // namespace quillon::toolkit::gfx
