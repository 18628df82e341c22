// TrueType reading. Sections:
//   1. stb_truetype, compiled here and nowhere else
//   2. bounded big-endian access
//   3. tables, metrics, character map and kerning (our own code)
//   4. the glyph check that guards stb_truetype's glyph reader
//   5. outlines
#include "toolkit/gfx/text/TrueTypeFace.h"

#include <cstdlib>
#include <cstring>

// ---- 1. stb_truetype --------------------------------------------------------------------
// Its glyph reader is the only part used, and only for simple glyphs: composites are put
// together by our own code (section 5), so its composite reader never runs.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#define STBTT_assert(x) ((void)0)
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace quillon::toolkit::gfx {

struct TTrueTypeFace::TStb {
    stbtt_fontinfo Info{};
};

namespace {

constexpr size_t MaxFontFileSize = 64u << 20;
// A composite's points, after its components' matrices and offsets, lie within this many
// units of the origin; a sound font's lie within 16 bits.
constexpr float MaxCoordinate = 1 << 17;

// ---- 2. bounded access ------------------------------------------------------------------
struct TReader {
    const std::string& B;
    bool Has(uint64_t at, uint64_t n) const { return at <= B.size() && n <= B.size() - at; }
    uint8_t U8(uint64_t at) const { return Has(at, 1) ? static_cast<uint8_t>(B[at]) : 0; }
    uint16_t U16(uint64_t at) const {
        return Has(at, 2) ? static_cast<uint16_t>((U8(at) << 8) | U8(at + 1)) : 0;
    }
    int16_t I16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(uint64_t at) const {
        return Has(at, 4) ? (static_cast<uint32_t>(U16(at)) << 16) | U16(at + 2) : 0;
    }
};

} // namespace

// ---- 3. tables --------------------------------------------------------------------------
std::unique_ptr<TTrueTypeFace> TTrueTypeFace::Make(std::string bytes, std::string* error) {
    std::unique_ptr<TTrueTypeFace> face(new TTrueTypeFace);
    face->FBytes = std::move(bytes);
    if (!face->Init(error))
        return nullptr;
    return face;
}

TTrueTypeFace::~TTrueTypeFace() = default;

bool TTrueTypeFace::Init(std::string* error) {
    auto fail = [&](const char* why) {
        if (error)
            *error = why;
        return false;
    };
    const TReader r{FBytes};
    if (FBytes.size() > MaxFontFileSize)
        return fail("font file too large");
    if (FBytes.size() < 12)
        return fail("not a font file");
    uint32_t tag = r.U32(0);
    if (tag == 0x74746366) { // 'ttcf': the first font of a collection
        if (r.U32(8) == 0)
            return fail("empty font collection");
        FFontStart = r.U32(12);
        tag = r.U32(FFontStart);
    }
    if (tag == 0x4F54544F) // 'OTTO'
        return fail("CFF outlines are not read");
    if (tag != 0x00010000 && tag != 0x74727565) // 1.0 or 'true'
        return fail("not a TrueType font");
    const uint32_t numTables = r.U16(uint64_t{FFontStart} + 4);
    if (!r.Has(uint64_t{FFontStart} + 12, uint64_t{numTables} * 16))
        return fail("table directory runs past the file");
    for (uint32_t i = 0; i < numTables; ++i) {
        const uint64_t rec = uint64_t{FFontStart} + 12 + uint64_t{i} * 16;
        const uint32_t offset = r.U32(rec + 8), length = r.U32(rec + 12);
        if (!r.Has(offset, length))
            return fail("a table runs past the file");
        // The first table of a name counts, as it does for stb_truetype.
        const TTable t{offset, length, true};
        char name[5] = {};
        std::memcpy(name, FBytes.data() + rec, 4);
        TTable* slot = nullptr;
        if (!std::strcmp(name, "head")) slot = &FHead;
        else if (!std::strcmp(name, "hhea")) slot = &FHhea;
        else if (!std::strcmp(name, "maxp")) slot = &FMaxp;
        else if (!std::strcmp(name, "hmtx")) slot = &FHmtx;
        else if (!std::strcmp(name, "loca")) slot = &FLoca;
        else if (!std::strcmp(name, "glyf")) slot = &FGlyf;
        else if (!std::strcmp(name, "cmap")) slot = &FCmap;
        else if (!std::strcmp(name, "kern")) slot = &FKern;
        else if (!std::strcmp(name, "OS/2")) slot = &FOs2;
        if (slot && !slot->Found)
            *slot = t;
    }
    if (FHead.Length < 54 || FHhea.Length < 36 || FMaxp.Length < 6 || !FCmap.Present() || !FHmtx.Present())
        return fail("a required table is missing or short");
    if (!FGlyf.Found || !FLoca.Present() || FGlyf.Offset == 0 || FLoca.Offset == 0)
        return fail("no TrueType outlines");
    FMetrics.UnitsPerEm = r.U16(FHead.Offset + 18);
    if (FMetrics.UnitsPerEm < 16 || FMetrics.UnitsPerEm > 16384)
        return fail("units per em outside 16..16384");
    FLocaFormat = r.I16(FHead.Offset + 50);
    if (FLocaFormat != 0 && FLocaFormat != 1)
        return fail("unknown glyph location format");
    FNumGlyphs = r.U16(FMaxp.Offset + 4);
    if (FNumGlyphs == 0)
        return fail("no glyphs");
    if (uint64_t{FLoca.Length} < (uint64_t{FNumGlyphs} + 1) * (FLocaFormat ? 4 : 2))
        return fail("glyph locations short");
    FNumLongMetrics = r.U16(FHhea.Offset + 34);
    if (FNumLongMetrics == 0 || FNumLongMetrics > FNumGlyphs)
        return fail("bad horizontal metrics count");
    if (uint64_t{FHmtx.Length} < uint64_t{FNumLongMetrics} * 4 + (uint64_t{FNumGlyphs} - FNumLongMetrics) * 2)
        return fail("horizontal metrics short");

    FMetrics.Ascent = r.I16(FHhea.Offset + 4);
    FMetrics.Descent = r.I16(FHhea.Offset + 6);
    FMetrics.LineGap = r.I16(FHhea.Offset + 8);
    if (FMetrics.Ascent <= 0 || FMetrics.Ascent > 4 * FMetrics.UnitsPerEm)
        FMetrics.Ascent = FMetrics.UnitsPerEm * 4 / 5;
    if (FMetrics.Descent > 0 || FMetrics.Descent < -4 * FMetrics.UnitsPerEm)
        FMetrics.Descent = -(FMetrics.UnitsPerEm / 5);
    if (FMetrics.LineGap < 0 || FMetrics.LineGap > 4 * FMetrics.UnitsPerEm)
        FMetrics.LineGap = 0;
    FMetrics.XHeight = FMetrics.UnitsPerEm / 2;
    FMetrics.CapHeight = FMetrics.UnitsPerEm * 7 / 10;
    if (FOs2.Length >= 6) {
        const int weight = r.U16(FOs2.Offset + 4);
        if (weight >= 1 && weight <= 1000)
            FMetrics.WeightClass = weight;
    }
    if (FOs2.Length >= 90 && r.U16(FOs2.Offset) >= 2) {
        const int xh = r.I16(FOs2.Offset + 86), cap = r.I16(FOs2.Offset + 88);
        if (xh > 0 && xh <= FMetrics.UnitsPerEm * 2)
            FMetrics.XHeight = xh;
        if (cap > 0 && cap <= FMetrics.UnitsPerEm * 2)
            FMetrics.CapHeight = cap;
    }
    if (!ReadCmap())
        return fail("no character map this engine reads");
    // Kerning: the first subtable of a version 0 'kern' table, when it is horizontal format 0.
    // Its length field is not used: large tables overflow it, so the pair count decides.
    if (FKern.Length >= 18 && r.U16(FKern.Offset) == 0 && r.U16(FKern.Offset + 2) >= 1) {
        const uint32_t sub = FKern.Offset + 4;
        const uint16_t coverage = r.U16(sub + 4);
        if ((coverage >> 8) == 0 && (coverage & 0x7) == 1) {
            const uint32_t pairs = r.U16(sub + 6);
            const uint32_t room = (FKern.Length - 18) / 6;
            FKernPairs = sub + 14;
            FKernCount = pairs < room ? pairs : room;
        }
    }
    FStb = std::make_unique<TStb>();
    if (!stbtt_InitFont(&FStb->Info, reinterpret_cast<const unsigned char*>(FBytes.data()),
                        static_cast<int>(FFontStart)))
        return fail("font not accepted");
    FChecks.assign(FNumGlyphs, TGlyphCheck{});
    return true;
}

bool TTrueTypeFace::ReadCmap() {
    const TReader r{FBytes};
    const uint32_t count = r.U16(FCmap.Offset + 2);
    if (uint64_t{count} * 8 + 4 > FCmap.Length)
        return false;
    // Preference: full Unicode (format 12), then the basic plane (format 4), then symbol.
    int bestRank = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t rec = FCmap.Offset + 4 + i * 8;
        const uint16_t platform = r.U16(rec), encoding = r.U16(rec + 2);
        const uint32_t offset = r.U32(rec + 4);
        if (offset >= FCmap.Length || FCmap.Length - offset < 8)
            continue;
        const uint32_t sub = FCmap.Offset + offset;
        const uint16_t format = r.U16(sub);
        uint32_t length = 0;
        if (format == 4)
            length = r.U16(sub + 2);
        else if (format == 12 && FCmap.Length - offset >= 16)
            length = r.U32(sub + 4);
        else
            continue;
        if (length > FCmap.Length - offset)
            continue;
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        const bool symbol = platform == 3 && encoding == 0;
        if (!unicode && !symbol)
            continue;
        if (format == 4) {
            const uint32_t segX2 = r.U16(sub + 6);
            if (segX2 == 0 || (segX2 & 1) || 16 + 4 * uint64_t{segX2} > length)
                continue;
        } else {
            const uint32_t groups = r.U32(sub + 12);
            if (16 + uint64_t{groups} * 12 > length)
                continue;
        }
        const int rank = symbol ? 1 : (format == 12 ? 3 : 2);
        if (rank > bestRank) {
            bestRank = rank;
            FCmapSub = sub;
            FCmapFormat = format;
            FCmapLength = length;
            FSymbolMap = symbol;
        }
    }
    return bestRank > 0;
}

uint32_t TTrueTypeFace::GlyphIndex(char32_t ch) const {
    const TReader r{FBytes};
    uint32_t c = static_cast<uint32_t>(ch);
    uint32_t glyph = 0;
    if (FSymbolMap && c < 0x100)
        c += 0xF000; // symbol fonts keep their characters at U+F000 and up
    if (FCmapFormat == 4) {
        if (c > 0xFFFF)
            return 0;
        const uint32_t segX2 = r.U16(FCmapSub + 6);
        const uint32_t segCount = segX2 / 2;
        const uint32_t ends = FCmapSub + 14, starts = ends + segX2 + 2, deltas = starts + segX2,
                       ranges = deltas + segX2;
        // Binary search on the end codes for the first segment ending at or after c.
        uint32_t lo = 0, hi = segCount;
        while (lo < hi) {
            const uint32_t mid = (lo + hi) / 2;
            if (r.U16(ends + mid * 2) < c)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo >= segCount)
            return 0;
        const uint32_t start = r.U16(starts + lo * 2);
        if (c < start)
            return 0;
        const uint16_t delta = r.U16(deltas + lo * 2);
        const uint32_t rangeOffset = r.U16(ranges + lo * 2);
        if (rangeOffset == 0) {
            glyph = (c + delta) & 0xFFFF;
        } else {
            const uint64_t at = uint64_t{ranges} + lo * 2 + rangeOffset + uint64_t{c - start} * 2;
            if (at + 2 > uint64_t{FCmapSub} + FCmapLength)
                return 0;
            glyph = r.U16(at);
            if (glyph != 0)
                glyph = (glyph + delta) & 0xFFFF;
        }
    } else if (FCmapFormat == 12) {
        const uint32_t groups = r.U32(FCmapSub + 12);
        uint32_t lo = 0, hi = groups;
        while (lo < hi) {
            const uint32_t mid = lo + (hi - lo) / 2;
            const uint64_t g = uint64_t{FCmapSub} + 16 + uint64_t{mid} * 12;
            if (r.U32(g + 4) < c)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo >= groups)
            return 0;
        const uint64_t g = uint64_t{FCmapSub} + 16 + uint64_t{lo} * 12;
        const uint32_t start = r.U32(g);
        if (c < start)
            return 0;
        glyph = r.U32(g + 8) + (c - start);
    }
    return glyph < FNumGlyphs ? glyph : 0;
}

int TTrueTypeFace::Advance(uint32_t glyph) const {
    if (glyph >= FNumGlyphs)
        return 0;
    const TReader r{FBytes};
    const uint32_t index = glyph < FNumLongMetrics ? glyph : FNumLongMetrics - 1;
    return r.U16(uint64_t{FHmtx.Offset} + uint64_t{index} * 4);
}

int TTrueTypeFace::Kerning(uint32_t left, uint32_t right) const {
    if (FKernCount == 0 || left > 0xFFFF || right > 0xFFFF)
        return 0;
    // Init made sure that the pairs lie within the file, so the search reads them unchecked.
    const auto* pairs = reinterpret_cast<const uint8_t*>(FBytes.data()) + FKernPairs;
    const uint32_t key = (left << 16) | right;
    uint32_t lo = 0, hi = FKernCount;
    while (lo < hi) {
        const uint32_t mid = (lo + hi) / 2;
        const uint8_t* at = pairs + size_t{mid} * 6;
        const uint32_t k = uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
        if (k == key)
            return static_cast<int16_t>(static_cast<uint16_t>(at[4] << 8 | at[5]));
        if (k < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return 0;
}

// ---- 4. the glyph check -----------------------------------------------------------------
bool TTrueTypeFace::GlyphRange(uint32_t glyph, uint32_t& begin, uint32_t& end) const {
    const TReader r{FBytes};
    if (glyph >= FNumGlyphs)
        return false;
    if (FLocaFormat == 0) {
        begin = uint32_t{r.U16(uint64_t{FLoca.Offset} + glyph * 2)} * 2;
        end = uint32_t{r.U16(uint64_t{FLoca.Offset} + glyph * 2 + 2)} * 2;
    } else {
        begin = r.U32(uint64_t{FLoca.Offset} + uint64_t{glyph} * 4);
        end = r.U32(uint64_t{FLoca.Offset} + uint64_t{glyph} * 4 + 4);
    }
    return begin <= end && end <= FGlyf.Length;
}

namespace {

// Walks a simple glyph's record at g (its bytes end at gEnd) exactly as stb_truetype's
// reader will: it passes only when every read stays inside and every count adds up. Its
// point count goes to count and, when points is given, every point in the order the file
// numbers them (y upwards).
bool WalkSimpleGlyph(const TReader& r, uint64_t g, uint64_t gEnd, uint32_t& count,
                     std::vector<TOutlinePoint>* points) {
    auto inside = [&](uint64_t at, uint64_t n) { return at <= gEnd && n <= gEnd - at; };
    const int contours = r.I16(g);
    const uint64_t endPts = g + 10;
    if (contours <= 0 || !inside(endPts, uint64_t(contours) * 2 + 2))
        return false;
    int previous = -1;
    for (int i = 0; i < contours; ++i) {
        const int e = r.U16(endPts + uint64_t(i) * 2);
        if (e <= previous)
            return false;
        previous = e;
    }
    const uint32_t n = static_cast<uint32_t>(previous) + 1;
    const uint32_t instructions = r.U16(endPts + uint64_t(contours) * 2);
    uint64_t p = endPts + uint64_t(contours) * 2 + 2 + instructions;
    if (!inside(p, 0))
        return false;
    std::vector<uint8_t> flags(n);
    for (uint32_t i = 0; i < n;) {
        if (!inside(p, 1))
            return false;
        const uint8_t f = r.U8(p++);
        flags[i++] = f;
        if (f & 8) {
            if (!inside(p, 1))
                return false;
            uint32_t repeat = r.U8(p++);
            // stb_truetype lets a repeat run past the last point; so do we, reading nothing.
            while (repeat-- > 0 && i < n)
                flags[i++] = f;
        }
    }
    // stb_truetype looks one point ahead of a contour that starts off the curve; a contour
    // of a single off-curve point would make it read past the glyph.
    for (int i = 0, start = 0; i < contours; ++i) {
        const int e = r.U16(endPts + uint64_t(i) * 2);
        if (e == start && !(flags[static_cast<size_t>(start)] & 1))
            return false;
        start = e + 1;
    }
    if (points)
        points->resize(points->size() + n);
    TOutlinePoint* out = points ? points->data() + (points->size() - n) : nullptr;
    for (int axis = 0; axis < 2; ++axis) {
        const uint8_t shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
        int32_t v = 0;
        for (uint32_t i = 0; i < n; ++i) {
            if (flags[i] & shortBit) {
                if (!inside(p, 1))
                    return false;
                const int d = r.U8(p++);
                v += (flags[i] & sameBit) ? d : -d;
            } else if (!(flags[i] & sameBit)) {
                if (!inside(p, 2))
                    return false;
                v += r.I16(p);
                p += 2;
            }
            if (v < -32767 || v > 32767)
                return false;
            if (out)
                (axis == 0 ? out[i].X : out[i].Y) = static_cast<float>(v);
        }
    }
    count = n;
    return true;
}

// The component flags a composite glyph's records carry.
enum : uint16_t {
    ccArgsAreWords = 0x0001,
    ccArgsAreXYValues = 0x0002,
    ccHaveScale = 0x0008,
    ccMoreComponents = 0x0020,
    ccHaveXAndYScale = 0x0040,
    ccHaveTwoByTwo = 0x0080,
    ccScaledComponentOffset = 0x0800,
    ccUnscaledComponentOffset = 0x1000,
};

// One component of a composite glyph: its glyph, where it goes and its matrix, which maps
// a point (x, y) of the component to (A x + C y, B x + D y) before the offset is added.
struct TComponent {
    uint16_t Flags = 0;
    uint32_t Glyph = 0;
    // The offset (ARGS_ARE_XY_VALUES), or else two point numbers: a point of the glyph built
    // so far and the component's point that must land on it.
    int32_t Arg1 = 0, Arg2 = 0;
    float A = 1, B = 0, C = 0, D = 1;
};

// Reads the component record at p, moving p past it; false when it leaves the glyph's
// bytes at gEnd.
bool ReadComponent(const TReader& r, uint64_t& p, uint64_t gEnd, TComponent& c) {
    auto inside = [&](uint64_t at, uint64_t n) { return at <= gEnd && n <= gEnd - at; };
    if (!inside(p, 4))
        return false;
    c = TComponent{};
    c.Flags = r.U16(p);
    c.Glyph = r.U16(p + 2);
    p += 4;
    const bool xy = (c.Flags & ccArgsAreXYValues) != 0;
    if (c.Flags & ccArgsAreWords) {
        if (!inside(p, 4))
            return false;
        c.Arg1 = xy ? r.I16(p) : r.U16(p);
        c.Arg2 = xy ? r.I16(p + 2) : r.U16(p + 2);
        p += 4;
    } else {
        if (!inside(p, 2))
            return false;
        c.Arg1 = xy ? static_cast<int8_t>(r.U8(p)) : r.U8(p);
        c.Arg2 = xy ? static_cast<int8_t>(r.U8(p + 1)) : r.U8(p + 1);
        p += 2;
    }
    if (c.Flags & ccHaveScale) {
        if (!inside(p, 2))
            return false;
        c.A = c.D = r.I16(p) / 16384.0f;
        p += 2;
    } else if (c.Flags & ccHaveXAndYScale) {
        if (!inside(p, 4))
            return false;
        c.A = r.I16(p) / 16384.0f;
        c.D = r.I16(p + 2) / 16384.0f;
        p += 4;
    } else if (c.Flags & ccHaveTwoByTwo) {
        if (!inside(p, 8))
            return false;
        c.A = r.I16(p) / 16384.0f;
        c.B = r.I16(p + 2) / 16384.0f;
        c.C = r.I16(p + 4) / 16384.0f;
        c.D = r.I16(p + 6) / 16384.0f;
        p += 8;
    }
    return true;
}

} // namespace

// A glyph's verdict depends on the glyph alone, never on which glyph was asked before it:
// what is remembered (sound with its totals, or refused) is a property of the glyph, and a
// walk that cannot decide (the composite lies deeper than the levels left to this walk, or
// the walk has gone past the budget) returns Undecided and remembers nothing, except at the
// glyph asked for, where either means it is too deep or too large. A glyph met again while
// it is being walked is a cycle, refused for every glyph on it. work counts the components
// this walk has expanded, so one walk reads at most MaxGlyphComponents records (each simple
// glyph is walked once for the face's life).
TTrueTypeFace::TCheckResult TTrueTypeFace::CheckGlyph(uint32_t glyph, int levels, uint32_t& work) const {
    if (glyph >= FNumGlyphs)
        return TCheckResult::Refused;
    TGlyphCheck& memo = FChecks[glyph];
    if (memo.State == TGlyphCheck::Sound) {
        if (memo.Height > levels)
            return TCheckResult::Undecided;
        work += memo.Components;
        return TCheckResult::Sound;
    }
    if (memo.State != TGlyphCheck::Unchecked) // refused, or being walked: a cycle
        return TCheckResult::Refused;
    const auto refuse = [&memo] {
        memo.State = TGlyphCheck::Refused;
        return TCheckResult::Refused;
    };
    const TReader r{FBytes};
    uint32_t begin = 0, end = 0;
    if (!GlyphRange(glyph, begin, end))
        return refuse();
    TGlyphCheck result;
    result.State = TGlyphCheck::Sound;
    if (begin == end) { // an empty glyph, such as the space
        memo = result;
        return TCheckResult::Sound;
    }
    const uint64_t g = uint64_t{FGlyf.Offset} + begin, gEnd = uint64_t{FGlyf.Offset} + end;
    if (gEnd - g < 10)
        return refuse();
    const int contours = r.I16(g);
    if (contours > 0) {
        if (!WalkSimpleGlyph(r, g, gEnd, result.Points, nullptr))
            return refuse();
    } else if (contours < 0) {
        if (levels == 0)
            return TCheckResult::Undecided;
        memo.State = TGlyphCheck::Walking;
        bool undecided = false;
        uint64_t p = g + 10;
        TComponent c;
        do {
            if (!ReadComponent(r, p, gEnd, c))
                return refuse();
            const TCheckResult child = CheckGlyph(c.Glyph, levels - 1, work);
            if (child == TCheckResult::Refused)
                return refuse();
            if (child == TCheckResult::Undecided || ++work > MaxGlyphComponents) {
                undecided = true;
                break;
            }
            const TGlyphCheck& sub = FChecks[c.Glyph];
            // Point numbers must name a point placed before and a point of the component.
            if (!(c.Flags & ccArgsAreXYValues) &&
                (static_cast<uint32_t>(c.Arg1) >= result.Points || static_cast<uint32_t>(c.Arg2) >= sub.Points))
                return refuse();
            result.Points += sub.Points;
            result.Components += 1 + sub.Components;
            if (result.Points > MaxGlyphPoints || result.Components > MaxGlyphComponents)
                return refuse();
            if (sub.Height + 1 > result.Height)
                result.Height = sub.Height + 1;
        } while (c.Flags & ccMoreComponents);
        if (undecided) {
            if (levels == MaxCompositeDepth)
                return refuse();
            memo.State = TGlyphCheck::Unchecked;
            return TCheckResult::Undecided;
        }
    }
    memo = result;
    return TCheckResult::Sound;
}

// ---- 5. outlines ------------------------------------------------------------------------
// Composites are put together here rather than by stb_truetype, following the TrueType
// rules: each component's points go through its matrix and then move by its offset; an
// offset given as x and y is taken as it stands unless the component asks for
// SCALED_COMPONENT_OFFSET (without UNSCALED_COMPONENT_OFFSET), which puts the offset
// through the matrix too; without ARGS_ARE_XY_VALUES the offset is what brings the
// component's point Arg2 (after its matrix) onto point Arg1 of the glyph built so far. This
// is what Microsoft's rasteriser does; ROUND_XY_TO_GRID is not followed, as nothing is
// hinted horizontally. stb_truetype reads simple glyphs only.
bool TTrueTypeFace::Compose(uint32_t glyph, TGlyphOutline& out, std::vector<TOutlinePoint>& points,
                            bool topLevel) const {
    const TReader r{FBytes};
    uint32_t begin = 0, end = 0;
    if (!GlyphRange(glyph, begin, end))
        return false;
    if (begin == end)
        return true;
    const uint64_t g = uint64_t{FGlyf.Offset} + begin, gEnd = uint64_t{FGlyf.Offset} + end;
    const int contours = r.I16(g);
    if (contours > 0) {
        // CheckGlyph has walked the glyph already; the walk again collects its points, which
        // only a composite's point matching reads.
        uint32_t count = 0;
        if (!topLevel && !WalkSimpleGlyph(r, g, gEnd, count, &points))
            return false;
        stbtt_vertex* vertices = nullptr;
        const int n = stbtt_GetGlyphShape(&FStb->Info, static_cast<int>(glyph), &vertices);
        bool open = false;
        for (int i = 0; i < n; ++i) {
            const stbtt_vertex& v = vertices[i];
            const float x = v.x, y = v.y;
            switch (v.type) {
            case STBTT_vmove:
                if (open)
                    out.Close();
                out.MoveTo(x, y);
                open = true;
                break;
            case STBTT_vline:
                if (open)
                    out.LineTo(x, y);
                break;
            case STBTT_vcurve:
                if (open)
                    out.QuadTo(v.cx, v.cy, x, y);
                break;
            case STBTT_vcubic:
                if (open)
                    out.CubicTo(v.cx, v.cy, v.cx1, v.cy1, x, y);
                break;
            default:
                break;
            }
        }
        if (open)
            out.Close();
        stbtt_FreeShape(&FStb->Info, vertices);
        return true;
    }
    if (contours == 0)
        return true;
    TGlyphOutline part;
    std::vector<TOutlinePoint> partPoints;
    uint64_t p = g + 10;
    TComponent c;
    do {
        if (!ReadComponent(r, p, gEnd, c))
            return false;
        part.Clear();
        partPoints.clear();
        if (!Compose(c.Glyph, part, partPoints))
            return false;
        auto map = [&c](const TOutlinePoint& q) {
            return TOutlinePoint{c.A * q.X + c.C * q.Y, c.B * q.X + c.D * q.Y};
        };
        float dx = 0, dy = 0;
        if (c.Flags & ccArgsAreXYValues) {
            dx = static_cast<float>(c.Arg1);
            dy = static_cast<float>(c.Arg2);
            if ((c.Flags & ccScaledComponentOffset) && !(c.Flags & ccUnscaledComponentOffset)) {
                const TOutlinePoint moved = map({dx, dy});
                dx = moved.X;
                dy = moved.Y;
            }
        } else {
            const size_t anchor = static_cast<size_t>(c.Arg1), own = static_cast<size_t>(c.Arg2);
            if (anchor >= points.size() || own >= partPoints.size())
                return false;
            const TOutlinePoint target = points[anchor], from = map(partPoints[own]);
            dx = target.X - from.X;
            dy = target.Y - from.Y;
        }
        out.Verbs.insert(out.Verbs.end(), part.Verbs.begin(), part.Verbs.end());
        for (const TOutlinePoint& q : part.Points) {
            const TOutlinePoint m = map(q);
            out.Points.push_back({m.X + dx, m.Y + dy});
        }
        for (const TOutlinePoint& q : partPoints) {
            const TOutlinePoint m = map(q);
            points.push_back({m.X + dx, m.Y + dy});
        }
    } while (c.Flags & ccMoreComponents);
    return true;
}

bool TTrueTypeFace::Outline(uint32_t glyph, TGlyphOutline& out) const {
    out.Clear();
    uint32_t work = 0;
    if (CheckGlyph(glyph, MaxCompositeDepth, work) != TCheckResult::Sound)
        return false;
    std::vector<TOutlinePoint> points;
    bool sound = Compose(glyph, out, points, true);
    // Matrices of up to 2, nested 8 deep, could take points far outside any em; such a glyph
    // is refused rather than handed to the rasteriser.
    for (const TOutlinePoint& q : out.Points)
        if (!(q.X > -MaxCoordinate && q.X < MaxCoordinate && q.Y > -MaxCoordinate && q.Y < MaxCoordinate))
            sound = false;
    if (!sound)
        out.Clear();
    return !out.IsEmpty();
}

} // namespace quillon::toolkit::gfx
