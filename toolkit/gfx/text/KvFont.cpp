/*
 * Turns the bytes of a .kvfont file into TKvFontData and back, and answers glyph queries from that
 * data. ReadKvFont checks the header and the total size before it walks the records, and hands
 * each record's byte range to ReadOutline; WriteKvFont grows records and outline data side by side
 * and joins them behind the header. Both insist on strictly increasing code points, because
 * TKvFontFace::GlyphIndex finds characters by binary search. Glyph numbers given out by the face
 * start at 1, and 0 means no glyph.
 */
#include "toolkit/gfx/text/KvFont.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"

namespace quillon::toolkit::gfx {

namespace {

// Bytes 0 to 31: magic, version, six metrics, a zero word, glyph count, data size and four zero
// bytes. Reader and writer must change together with it.
constexpr size_t HeaderSize = 32;
// Code point 4 bytes, advance 2, zero 2, outline offset 4, outline length 4.
constexpr size_t RecordSize = 16;
constexpr uint32_t MaxGlyphs = 65535;

// Low byte first: the bytes 34 12 (hex) give 0x1234. The cast to uint8_t keeps a byte above 0x7F
// from being sign-extended where char is signed. Nothing is checked here, so the caller must know
// that b[at + 1] exists.
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// Same two bytes read as signed: FF FF gives -1.
int16_t I16(std::string_view b, size_t at) {
    return static_cast<int16_t>(U16(b, at));
}

uint32_t U32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(U16(b, at)) | (static_cast<uint32_t>(U16(b, at + 2)) << 16);
}

std::string At(size_t offset, const std::string& what) {
    return "offset " + std::to_string(offset) + ": " + what;
}

// Reads one glyph's verbs from data[begin, end); an error names the offending byte.
std::string ReadOutline(std::string_view b, size_t begin, size_t end, TGlyphOutline& out) {
    size_t at = begin;
    bool open = false;
    while (at < end) {
        const char letter = b[at];
        TOutlineVerb verb;
        switch (letter) {
        case 'M': verb = TOutlineVerb::MoveTo; break;
        case 'L': verb = TOutlineVerb::LineTo; break;
        case 'Q': verb = TOutlineVerb::QuadTo; break;
        case 'C': verb = TOutlineVerb::CubicTo; break;
        case 'Z': verb = TOutlineVerb::Close; break;
        default: return At(at, "unknown outline verb");
        }
        const size_t points = static_cast<size_t>(PointsPerVerb(verb));
        // at is below end here, so the subtraction cannot wrap. A verb with two points needs 8
        // bytes after its letter.
        if (end - at - 1 < points * 4)
            return At(at, "outline verb runs past its glyph");
        // A new M may follow without a Z before it, but after a Z the next verb has to be M, since
        // Z ends the contour. A Z with no contour open is refused too.
        if (verb == TOutlineVerb::MoveTo)
            open = true;
        else if (!open)
            return At(at, "contour does not start with M");
        if (verb == TOutlineVerb::Close)
            open = false;
        out.Verbs.push_back(verb);
        for (size_t i = 0; i < points; ++i) {
            const size_t p = at + 1 + i * 4;
            out.Points.push_back({static_cast<float>(I16(b, p)), static_cast<float>(I16(b, p + 2))});
        }
        // Moves on by at least the letter itself, so the loop ends even for verbs without points.
        at += 1 + points * 4;
    }
    // An empty string means success, which is what ReadKvFont tests for; a range of zero length
    // also ends here and leaves the outline empty.
    return {};
}

void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// Asked before each narrowing to 16 bits, which would otherwise wrap silently: 40000 would be
// written as -25536.
bool FitsI16(int v) {
    return v >= -32768 && v <= 32767;
}

} // namespace

TKvFontReadResult ReadKvFont(std::string_view b) {
    TKvFontReadResult result;
    auto fail = [&](std::string error) {
        result.Font.reset();
        result.Error = std::move(error);
        return result;
    };
    if (b.size() > MaxKvFontFileSize)
        return fail(At(0, "file larger than " + std::to_string(MaxKvFontFileSize) + " bytes"));
    // Everything up to the record loop reads at fixed offsets below 32, so this check has to come
    // before them.
    if (b.size() < HeaderSize)
        return fail(At(b.size(), "file ends inside the header"));
    if (b.substr(0, 4) != "KVFT")
        return fail(At(0, "not a kvfont file"));
    if (U16(b, 4) != KvFontVersion)
        return fail(At(4, "unknown version " + std::to_string(U16(b, 4))));
    // Filled locally and moved into the result only at the end, so a fault in the last glyph still
    // returns no font.
    TKvFontData font;
    TFaceMetrics& m = font.Metrics;
    m.UnitsPerEm = U16(b, 6);
    m.Ascent = I16(b, 8);
    m.Descent = I16(b, 10);
    m.LineGap = I16(b, 12);
    m.CapHeight = I16(b, 14);
    m.XHeight = I16(b, 16);
    if (m.UnitsPerEm < 16 || m.UnitsPerEm > 16384)
        return fail(At(6, "units per em outside 16..16384"));
    if (m.Ascent <= 0 || m.Descent > 0 || m.LineGap < 0)
        return fail(At(8, "ascent must be above, descent below the baseline and the gap not negative"));
    const uint32_t count = U32(b, 20);
    const uint32_t dataSize = U32(b, 24);
    if (count > MaxGlyphs)
        return fail(At(20, "more than " + std::to_string(MaxGlyphs) + " glyphs"));
    // Summed in 64 bits, since a data size near 4 GB would wrap in 32. The match must be exact, so
    // surplus bytes at the end are refused as well: 2 glyphs and 10 data bytes need 32 + 32 + 10 =
    // 74.
    const uint64_t expected = HeaderSize + uint64_t{count} * RecordSize + dataSize;
    if (expected != b.size())
        return fail(At(20, "glyph count and data size say " + std::to_string(expected) + " bytes, the file has " +
                               std::to_string(b.size())));
    const size_t dataStart = HeaderSize + size_t{count} * RecordSize;
    // Glyphs do not share outline bytes: their lengths add up to at most the outline data, so
    // what the reader makes stays in proportion to the file however the records point.
    uint64_t outlineBytes = 0;
    // The count is already tied to the real file size, so a small file cannot ask for a large
    // reserve.
    font.Glyphs.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t r = HeaderSize + size_t{i} * RecordSize;
        TKvGlyph glyph;
        const uint32_t cp = U32(b, r);
        if (cp > 0x10FFFF)
            return fail(At(r, "code point beyond U+10FFFF"));
        // Refuses duplicates as well as wrong order.
        if (i > 0 && cp <= font.Glyphs.back().CodePoint)
            return fail(At(r, "code points not in increasing order"));
        glyph.CodePoint = static_cast<char32_t>(cp);
        glyph.Advance = U16(b, r + 4);
        const uint32_t offset = U32(b, r + 8);
        const uint32_t length = U32(b, r + 12);
        // Written as a subtraction because offset + length can wrap in 32 bits: 8 + 0xFFFFFFFF
        // gives 7 and would pass. An offset equal to dataSize is accepted with length 0.
        if (offset > dataSize || length > dataSize - offset)
            return fail(At(r + 8, "outline lies outside the outline data"));
        outlineBytes += length;
        if (outlineBytes > dataSize)
            return fail(
                At(r + 12, "outlines add up to more than the outline data (glyphs may not share one)"));
        // Passes positions in the whole file, so the offsets in outline errors count from the
        // file's start.
        std::string error = ReadOutline(b, dataStart + offset, dataStart + offset + length, glyph.Outline);
        if (!error.empty())
            return fail(std::move(error));
        font.Glyphs.push_back(std::move(glyph));
    }
    result.Font = std::move(font);
    return result;
}

// Checks while it builds, so a failure at any glyph drops what was written so far. *error is
// touched only on failure.
std::optional<std::string> WriteKvFont(const TKvFontData& font, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const TFaceMetrics& m = font.Metrics;
    if (m.UnitsPerEm < 16 || m.UnitsPerEm > 16384 || !FitsI16(m.Ascent) || !FitsI16(m.Descent) ||
        !FitsI16(m.LineGap) || !FitsI16(m.CapHeight) || !FitsI16(m.XHeight) || m.Ascent <= 0 || m.Descent > 0 ||
        m.LineGap < 0)
        return fail("metrics the format cannot hold");
    if (font.Glyphs.size() > MaxGlyphs)
        return fail("too many glyphs");
    // Kept apart because a record stores where its outline begins, which is known only as data
    // grows.
    std::string data;
    std::string records;
    for (size_t i = 0; i < font.Glyphs.size(); ++i) {
        const TKvGlyph& g = font.Glyphs[i];
        if (g.CodePoint > 0x10FFFF || (i > 0 && g.CodePoint <= font.Glyphs[i - 1].CodePoint))
            return fail("code points must increase");
        const size_t begin = data.size();
        // Runs on through all verbs of the glyph, as the points are one flat list.
        size_t p = 0;
        bool open = false;
        for (TOutlineVerb verb : g.Outline.Verbs) {
            // Indexed by the enum's value, so the order here must follow TOutlineVerb.
            static const char letters[] = {'M', 'L', 'Q', 'C', 'Z'};
            if (verb == TOutlineVerb::MoveTo)
                open = true;
            else if (!open)
                return fail("a contour must start with MoveTo");
            if (verb == TOutlineVerb::Close)
                open = false;
            data += letters[static_cast<int>(verb)];
            for (int k = 0; k < PointsPerVerb(verb); ++k, ++p) {
                if (p >= g.Outline.Points.size())
                    return fail("outline has fewer points than its verbs need");
                // The range is tested after rounding, so 32767.2 still fits.
                const int x = platform::RoundHalfEven(g.Outline.Points[p].X);
                const int y = platform::RoundHalfEven(g.Outline.Points[p].Y);
                if (!FitsI16(x) || !FitsI16(y))
                    return fail("coordinate outside int16");
                Put16(data, static_cast<uint16_t>(x));
                Put16(data, static_cast<uint16_t>(y));
            }
        }
        Put32(records, static_cast<uint32_t>(g.CodePoint));
        Put16(records, g.Advance);
        Put16(records, 0);
        // Counted from the start of the outline data, not of the file; the reader adds dataStart.
        Put32(records, static_cast<uint32_t>(begin));
        Put32(records, static_cast<uint32_t>(data.size() - begin));
    }
    std::string out = "KVFT";
    Put16(out, KvFontVersion);
    Put16(out, static_cast<uint16_t>(m.UnitsPerEm));
    Put16(out, static_cast<uint16_t>(m.Ascent));
    Put16(out, static_cast<uint16_t>(m.Descent));
    Put16(out, static_cast<uint16_t>(m.LineGap));
    Put16(out, static_cast<uint16_t>(m.CapHeight));
    Put16(out, static_cast<uint16_t>(m.XHeight));
    Put16(out, 0);
    Put32(out, static_cast<uint32_t>(font.Glyphs.size()));
    Put32(out, static_cast<uint32_t>(data.size()));
    Put32(out, 0);
    out += records;
    out += data;
    // Same limit as the reader's, so a font that would be refused on reading is not written.
    if (out.size() > MaxKvFontFileSize)
        return fail("file would be too large");
    return out;
}

// Position plus one: in a font holding only A, B and C, B gives 2, and Advance and Outline
// subtract the one again.
uint32_t TKvFontFace::GlyphIndex(char32_t ch) const {
    const auto& glyphs = FData.Glyphs;
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), ch,
                               [](const TKvGlyph& g, char32_t c) { return g.CodePoint < c; });
    // lower_bound stops at the first code point not below ch, which may be a later character, so
    // equality has to be tested.
    if (it == glyphs.end() || it->CodePoint != ch)
        return 0;
    return static_cast<uint32_t>(it - glyphs.begin()) + 1;
}

int TKvFontFace::Advance(uint32_t glyph) const {
    if (glyph == 0 || glyph > FData.Glyphs.size())
        return 0;
    return FData.Glyphs[glyph - 1].Advance;
}

// Clears out first, so false leaves an empty outline. False also comes back for a valid glyph that
// has nothing to draw.
bool TKvFontFace::Outline(uint32_t glyph, TGlyphOutline& out) const {
    out.Clear();
    if (glyph == 0 || glyph > FData.Glyphs.size())
        return false;
    out = FData.Glyphs[glyph - 1].Outline;
    return !out.IsEmpty();
}

} // namespace quillon::toolkit::gfx
