// Font files as the text engine reads them: Open Sans through the TrueType reader, our
// kvfont format and the two glyph fonts drawn for the toolkit, readers facing broken
// files, and the glyph cache that keeps redraws free of rasterising.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "FontTestFonts.h"
#include "toolkit/gfx/text/KvFont.h"
#include "toolkit/gfx/text/TrueTypeFace.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

// Binary mode keeps Windows from translating line ends inside font data. A file that can't be
// opened gives an empty string and no error, so a missing font shows up in the callers, as a
// refused face or an "ends inside the header" message.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The path ends in a slash so that tests append a bare file name. It points into the build
// directory, so the fonts must have been put there before these tests run.
const std::string SharedFonts = std::string(QUILLON_SHARED_DATA_BUILD_DIR) + "/Artwork/Fonts/";

// The metrics and outline are in font units, 2048 to the em, with y growing upwards. The expected
// numbers belong to this font file and change if it is replaced.
TEST(TrueTypeFace, ReadsOpenSans) {
    std::string error;
    auto face = TTrueTypeFace::Make(ReadFile(SharedFonts + "OpenSans-Regular.ttf"), &error);
    ASSERT_TRUE(face) << error;
    EXPECT_EQ(face->Metrics().UnitsPerEm, 2048);
    EXPECT_EQ(face->Metrics().CapHeight, 1462);
    EXPECT_EQ(face->Metrics().XHeight, 1096);
    const uint32_t a = face->GlyphIndex('A'), v = face->GlyphIndex('V');
    ASSERT_NE(a, 0u);
    // A private-use code point the font doesn't map gives glyph 0, the missing glyph.
    EXPECT_EQ(face->GlyphIndex(0xE000), 0u);
    EXPECT_GT(face->Advance(a), 0);
    // A negative value pulls the pair together, as the slopes of A and V allow.
    EXPECT_LT(face->Kerning(a, v), 0);
    TGlyphOutline outline;
    ASSERT_TRUE(face->Outline(a, outline));
    const TOutlineBounds box = outline.ControlBounds();
    EXPECT_NEAR(box.Bottom, 1462.0f, 8) << "the apex of A at the cap height (y upwards)";
    EXPECT_EQ(outline.Verbs.front(), TOutlineVerb::MoveTo);
    // A space has a glyph and an advance but no contours, and Outline answers false for it just as
    // it does for the glyph number beyond the font below. False therefore means "nothing to draw",
    // not only "broken".
    EXPECT_FALSE(face->Outline(face->GlyphIndex(' '), outline));
    EXPECT_FALSE(face->Outline(1u << 20, outline));
}

TEST(TrueTypeFace, RefusesOrSurvivesBrokenFiles) {
    const std::string font = ReadFile(SharedFonts + "OpenSans-CondLight.ttf");
    ASSERT_FALSE(font.empty());
    // Each input must fail in Make itself. Cutting at 40 bytes leaves the 12-byte header, one
    // whole 16-byte table record and 12 bytes of the next. The last case keeps the font's tables
    // and changes just the four signature bytes.
    struct {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"empty", ""},
        {"not a font", "hello world, this is text"},
        {"cut in the directory", font.substr(0, 40)},
        {"cut in the tables", font.substr(0, font.size() / 2)},
        {"CFF", std::string("OTTO") + font.substr(4)},
    };
    for (const auto& c : refused) {
        // The string is fresh for each case, so a message left by an earlier refusal can't satisfy
        // the check below.
        std::string error;
        EXPECT_FALSE(TTrueTypeFace::Make(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // Random damage anywhere (fixed seed): every glyph the face offers is read or refused,
    // never read outside the file (the sanitizer run checks that).
    std::mt19937 random(11);
    // There are no expectations in this loop: it passes if nothing crashes or trips a sanitizer.
    // Each round damages a new copy of the font, so damage doesn't pile up from round to round.
    for (int round = 0; round < 40; ++round) {
        std::string bytes = font;
        for (int k = 0; k < 64; ++k)
            bytes[random() % bytes.size()] = static_cast<char>(random());
        auto face = TTrueTypeFace::Make(bytes);
        if (!face)
            continue;
        // One outline serves the whole range of characters, so Outline is also called on an object
        // that still holds an earlier glyph.
        TGlyphOutline outline;
        for (char32_t ch = 0x20; ch < 0x180; ++ch) {
            const uint32_t g = face->GlyphIndex(ch);
            // The result is ignored on purpose, since a refusal is as good as an outline here.
            // Unmapped characters come through as glyph 0, which is read too.
            face->Outline(g, outline);
            face->Advance(g);
            face->Kerning(g, face->GlyphIndex('A'));
        }
    }
}

TEST(TrueTypeFace, ReadsCompositesKerningAndTheCharacterMapOfATinyFont) {
    // tools/make-tiny-ttf.py writes this font.
    auto face = TTrueTypeFace::Make(ReadFile(std::string(QUILLON_SOURCE_DIR) + "/fuzz/corpus/TrueType/tiny.ttf"));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->GlyphIndex('A'), 1u);
    EXPECT_EQ(face->GlyphIndex('B'), 2u);
    EXPECT_EQ(face->GlyphIndex(' '), 3u);
    EXPECT_EQ(face->GlyphIndex('C'), 0u);
    EXPECT_EQ(face->Advance(3), 250);
    // Kerning depends on the order of the pair: glyph 1 before 2 is tightened by 50 units, and 2
    // before 1, which has no entry, gives 0.
    EXPECT_EQ(face->Kerning(1, 2), -50);
    EXPECT_EQ(face->Kerning(2, 1), 0);
    TGlyphOutline outline;
    ASSERT_TRUE(face->Outline(1, outline));
    EXPECT_EQ(outline.ToText(), "M 0 0\nL 250 700\nL 500 0\nQ 250 200 0 0\nZ\n");
    // "B" is "A" at half size moved by (100, 0): the offset is not scaled.
    ASSERT_TRUE(face->Outline(2, outline));
    // The apex (250, 700) goes to (250 / 2 + 100, 700 / 2) = (225, 350). Scaling the offset as
    // well would give x = 175.
    EXPECT_EQ(outline.ToText(), "M 100 0\nL 225 350\nL 350 0\nQ 225 100 100 0\nZ\n");
}

// An outline put through a component's matrix (x, y) -> (a x + c y, b x + d y) and moved by
// (dx, dy), worked out independently of the reader.
TGlyphOutline Placed(const TGlyphOutline& outline, float a, float b, float c, float d, float dx, float dy) {
    TGlyphOutline out = outline;
    // The braces build the new point from the old X and Y before p is assigned, so the second
    // coordinate still sees the unmoved X.
    for (TOutlinePoint& p : out.Points)
        p = {a * p.X + c * p.Y + dx, b * p.X + d * p.Y + dy};
    return out;
}

// Verbs hold no indices into Points; they take points in order. Appending both arrays in the same
// order is thus enough, and no renumbering is needed. The first outline is taken by value, so the
// caller's stays as it was.
TGlyphOutline Joined(TGlyphOutline first, const TGlyphOutline& second) {
    first.Verbs.insert(first.Verbs.end(), second.Verbs.begin(), second.Verbs.end());
    first.Points.insert(first.Points.end(), second.Points.begin(), second.Points.end());
    return first;
}

TEST(TrueTypeFace, ComposesAScaledComponentOnceWithItsOffsetAsGiven) {
    // DejaVu Sans Mono Bold's "ď" (glyph 209): its caron (glyph 3264) scaled by 16750 and
    // 16689 / 16384, moved by (611, -113) with UNSCALED_COMPONENT_OFFSET, then "d" (glyph 71).
    const std::string file = std::string(QUILLON_DEJAVU_FONTS_DIR) + "/DejaVuSansMono-Bold.ttf";
    auto face = TTrueTypeFace::Make(ReadFile(file));
    ASSERT_TRUE(face) << file << " (scripts/setup installs fonts-dejavu-core)";
    // The glyph numbers used below hold only for a font file that numbers its glyphs this way.
    // Another build of the font stops here and doesn't fail later with a puzzling outline.
    ASSERT_EQ(face->GlyphIndex(0x10F), 209u);
    TGlyphOutline caron, d, composite;
    // The caron and the d are read as glyphs of their own, so the composite is compared with parts
    // from the same reader and only the placement is worked out by the test.
    ASSERT_TRUE(face->Outline(3264, caron));
    ASSERT_TRUE(face->Outline(71, d));
    ASSERT_TRUE(face->Outline(209, composite));
    EXPECT_EQ(composite.ToText(),
              Joined(Placed(caron, 16750 / 16384.0f, 0, 0, 16689 / 16384.0f, 611, -113), d).ToText());
    // The box the file gives the glyph: x 90..1457, y -29..1557.
    const TOutlineBounds box = composite.ControlBounds();
    // This checks the result against the file's own numbers, independently of Placed. As y grows
    // upwards, Bottom is the largest y, here the top of the caron.
    EXPECT_NEAR(box.Left, 90, 1);
    EXPECT_NEAR(box.Right, 1457, 1);
    EXPECT_NEAR(box.Bottom, 1557, 2);
}

// A unit square's corners, and a triangle with a curve, as the simple glyphs of the
// composite cases.
TTestTrueType::TGlyph Square() {
    // The first member lists the contours and the second the components, empty for a simple glyph.
    // Points count from 0, so corner (100, 100) is point 2, which the point-number cases rely on.
    return {{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}}, {}};
}
TTestTrueType::TGlyph Triangle() {
    // The false marks (100, 50) as an off-curve control point. It still takes a number, which
    // makes the tip (100, 300) point 3 and 4 the first number that names no point.
    return {{{{0, 0}, {200, 0}, {100, 50, false}, {100, 300}}}, {}};
}

// A component is written as flags, glyph, two arguments and its scales. Flag 0x0001 makes the
// arguments words, 0x0002 makes them offsets instead of point numbers, 0x0008, 0x0040 and 0x0080
// announce one, two or four scales, and 0x0800 and 0x1000 ask for a scaled or unscaled offset.
// Scales are 2.14 fixed point: 8192 / 16384 = 0.5.
TEST(TrueTypeFace, PlacesComponentsByTheTrueTypeRules) {
    using TC = TTestTrueType::TComponent;
    const float half = 0.5f;
    struct {
        const char* what;
        std::vector<TC> components; // of glyph 1 (the square) and glyph 2 (the triangle)
        std::function<TGlyphOutline(const TGlyphOutline&, const TGlyphOutline&)> expected;
    } cases[] = {
        {"offset in words and in signed bytes",
         {{0x0003, 1, -300, 20, {}}, {0x0002, 2, -5, 100, {}}},
         [](auto& sq, auto& tri) { return Joined(Placed(sq, 1, 0, 0, 1, -300, 20), Placed(tri, 1, 0, 0, 1, -5, 100)); }},
        {"a scale, the offset as given",
         {{0x000B, 1, 100, 40, {8192}}},
         [&](auto& sq, auto&) { return Placed(sq, half, 0, 0, half, 100, 40); }},
        {"SCALED_COMPONENT_OFFSET: the offset through the matrix",
         {{0x080B, 1, 100, 40, {8192}}},
         [&](auto& sq, auto&) { return Placed(sq, half, 0, 0, half, 50, 20); }},
        {"both offset flags: unscaled wins",
         {{0x180B, 1, 100, 40, {8192}}},
         [&](auto& sq, auto&) { return Placed(sq, half, 0, 0, half, 100, 40); }},
        {"x and y scales, one of them mirroring",
         {{0x0843, 2, 10, 10, {32767, -16384}}},
         [](auto&, auto& tri) {
             // 0x0843 includes the scaled-offset flag, so the offset (10, 10) goes through the
             // matrix too: x becomes 10 * sx, about 19.9994, and y becomes 10 * -1 = -10.
             const float sx = 32767 / 16384.0f;
             return Placed(tri, sx, 0, 0, -1, 10 * sx, -10);
         }},
        {"two by two: a quarter turn",
         {{0x0083, 2, 500, 0, {0, 16384, -16384, 0}}},
         [](auto&, auto& tri) { return Placed(tri, 0, 1, -1, 0, 500, 0); }},
        {"point numbers: the triangle's tip (point 3) on the square's corner (point 2)",
         {{0x0003, 1, 0, 0, {}}, {0x0000, 2, 2, 3, {}}},
         [](auto& sq, auto& tri) { return Joined(sq, Placed(tri, 1, 0, 0, 1, 0, -200)); }},
        {"point numbers in words, after a scale",
         {{0x0003, 1, 0, 0, {}}, {0x0009, 2, 1, 1, {8192}}},
         [&](auto& sq, auto& tri) { return Joined(sq, Placed(tri, half, 0, 0, half, 0, 0)); }},
    };
    // In the point-number cases the first argument names a point already placed and the second a
    // point of the new component. Tip (100, 300) onto corner (100, 100) is a move by (0, -200). In
    // the last case triangle point 1, (200, 0), is halved to (100, 0) before matching and already
    // lies on the square's point 1, so the move is zero.
    for (const auto& c : cases) {
        TTestTrueType font;
        // Glyph 0 is the missing glyph, so the parts are glyphs 1 and 2 and the composite under
        // test is glyph 3.
        font.Glyphs = {Square(), Square(), Triangle(), {{}, c.components}};
        auto face = TTrueTypeFace::Make(font.Build());
        ASSERT_TRUE(face) << c.what;
        TGlyphOutline square, triangle, composite;
        ASSERT_TRUE(face->Outline(1, square));
        ASSERT_TRUE(face->Outline(2, triangle));
        ASSERT_TRUE(face->Outline(3, composite)) << c.what;
        EXPECT_EQ(composite.ToText(), c.expected(square, triangle).ToText()) << c.what;
    }
    // Point numbers that name no point: refused.
    for (const TC& bad : {TC{0x0000, 2, 4, 0, {}}, TC{0x0000, 2, 0, 4, {}}}) {
        TTestTrueType font;
        // The square and the triangle have points 0 to 3 each, so 4 is one past the end, first on
        // the square's side and then on the triangle's.
        font.Glyphs = {Square(), Square(), Triangle(), {{}, {{0x0003, 1, 0, 0, {}}, bad}}};
        auto face = TTrueTypeFace::Make(font.Build());
        // The font as a whole must still load: a bad component costs only the glyph that uses it,
        // when that glyph is asked for.
        ASSERT_TRUE(face);
        TGlyphOutline outline;
        EXPECT_FALSE(face->Outline(3, outline)) << bad.Arg1 << " on " << bad.Arg2;
    }
}

// A glyph of `count` copies of glyph `of`, each moved a little.
TTestTrueType::TGlyph CopiesOf(uint16_t of, int count) {
    TTestTrueType::TGlyph g;
    // The offsets stay small and differ between neighbours: copy 5 moves by (5, 0), copy 6 by (6,
    // 1). The pattern repeats after 35 copies.
    for (int i = 0; i < count; ++i)
        g.Components.push_back({0x0003, of, i % 7, i % 5, {}});
    return g;
}

TEST(TrueTypeFace, RefusesAGlyphBeyondItsBudget) {
    using Face = TTrueTypeFace;
    // One zigzag contour of 4096 points, used as glyph 3. With it a few copies reach the point
    // budget long before the component budget matters.
    TTestTrueType::TGlyph many;
    many.Contours.emplace_back();
    for (int i = 0; i < 4096; ++i)
        many.Contours.back().push_back({static_cast<int16_t>(i), static_cast<int16_t>(i % 2 ? 100 : 0)});
    const int perGroup = 16; // components of glyph 2; glyph 2 in groups makes a tree
    // A copy of glyph 2 costs 1 + 16 = 17 components, itself and its children, hence the division
    // by perGroup + 1. The divisions round down, so the quotient fits the budget and one more copy
    // exceeds it, whatever the limits are set to.
    struct {
        const char* what;
        TTestTrueType::TGlyph glyph;
        bool sound;
    } cases[] = {
        {"as many components as the budget", CopiesOf(1, Face::MaxGlyphComponents), true},
        {"one more", CopiesOf(1, Face::MaxGlyphComponents + 1), false},
        {"9000 components", CopiesOf(1, 9000), false},
        {"a tree within the budget", CopiesOf(2, Face::MaxGlyphComponents / (perGroup + 1)), true},
        {"a tree beyond it", CopiesOf(2, Face::MaxGlyphComponents / (perGroup + 1) + 1), false},
        {"as many points as the budget", CopiesOf(3, Face::MaxGlyphPoints / 4096), true},
        {"more points", CopiesOf(3, Face::MaxGlyphPoints / 4096 + 1), false},
    };
    for (const auto& c : cases) {
        TTestTrueType font;
        font.Glyphs = {Square(), Square(), CopiesOf(1, perGroup), many, c.glyph};
        // Make must accept even the oversized fonts, because the budget is applied when Outline
        // composes glyph 4.
        auto face = TTrueTypeFace::Make(font.Build());
        ASSERT_TRUE(face) << c.what;
        TGlyphOutline outline;
        EXPECT_EQ(face->Outline(4, outline), c.sound) << c.what;
        // A refusal must leave no half-built outline behind that a caller ignoring the result
        // might draw.
        EXPECT_EQ(outline.IsEmpty(), !c.sound) << c.what;
    }
}

TEST(TrueTypeFace, AGlyphReadsTheSameWhicheverGlyphWasAskedBefore) {
    // Glyph 1 a square, glyph k + 1 glyph k moved: glyph k + 1 is k levels deep, so glyphs
    // 2..9 are within the depth limit and 10, 11 beyond it. Glyphs 12 and 13 use each
    // other, 14 uses 12; 15 is two copies of glyph 5, 16 two of glyph 9.
    TTestTrueType font;
    font.Glyphs = {Square(), Square()};
    // The font already holds glyphs 0 and 1, so the glyph pushed for k gets number k + 1. The
    // numbers in the pushes below depend on this order too.
    for (uint16_t k = 1; k <= 10; ++k)
        font.Glyphs.push_back({{}, {{0x0003, k, 10, 0, {}}}});
    font.Glyphs.push_back({{}, {{0x0003, 13, 0, 0, {}}}});
    // Glyph 13 takes the sound square first and only then enters the cycle, so part of its outline
    // exists by the time it must be refused.
    font.Glyphs.push_back({{}, {{0x0003, 1, 0, 0, {}}, {0x0003, 12, 0, 0, {}}}});
    font.Glyphs.push_back({{}, {{0x0003, 12, 0, 0, {}}}});
    font.Glyphs.push_back(CopiesOf(5, 2));
    font.Glyphs.push_back(CopiesOf(9, 2));
    const std::string bytes = font.Build();
    const uint32_t count = static_cast<uint32_t>(font.Glyphs.size());
    // Turning a refusal into text lets one string comparison cover both the outcome and the
    // outline.
    auto read = [](const TTrueTypeFace& face, uint32_t glyph) {
        TGlyphOutline outline;
        return face.Outline(glyph, outline) ? outline.ToText() : std::string("refused");
    };
    // Each glyph asked first, of a face of its own.
    std::vector<std::string> alone;
    for (uint32_t g = 0; g < count; ++g)
        alone.push_back(read(*TTrueTypeFace::Make(bytes), g));
    for (uint32_t g = 0; g < count; ++g) {
        // Glyph 16 is refused though glyph 9 alone is fine: using glyph 9 adds a level, which
        // makes it as deep as glyph 10. Glyph 15 over glyph 5 is only 6 levels deep.
        const bool deep = g == 10 || g == 11 || (g >= 12 && g <= 14) || g == 16;
        EXPECT_EQ(alone[g] == "refused", deep) << "glyph " << g;
    }
    // The same glyphs asked in other orders, of one face each (fixed seed).
    std::vector<uint32_t> order(count);
    // The first round runs from the highest glyph down, so composites are asked for before their
    // parts.
    for (uint32_t g = 0; g < count; ++g)
        order[g] = count - 1 - g;
    std::mt19937 random(5);
    for (int round = 0; round < 6; ++round) {
        auto face = TTrueTypeFace::Make(bytes);
        for (uint32_t g : order)
            EXPECT_EQ(read(*face, g), alone[g]) << "glyph " << g << ", order " << round;
        // Shuffling after the round keeps the descending order for round 0. Standard libraries may
        // shuffle differently from one seed, which does no harm since the answers must not depend
        // on the order.
        std::shuffle(order.begin(), order.end(), random);
    }
}

TKvFontData SmallKvFont() {
    TKvFontData font;
    font.Metrics = {1024, 1024, 0, 0, 1024, 512};
    TKvGlyph g;
    g.CodePoint = 'a';
    g.Advance = 1024;
    g.Outline.MoveTo(0, 0);
    g.Outline.QuadTo(512, 1024, 1024, 0);
    g.Outline.CubicTo(800, -10, 200, -10, 0, 0);
    g.Outline.Close();
    font.Glyphs.push_back(g);
    // The same outline goes in again under a second code point. The writer stores it twice, and
    // the offsets in the reader's test count on both copies.
    g.CodePoint = 0xF09B;
    font.Glyphs.push_back(g);
    return font;
}

TEST(KvFont, WritesAndReadsBack) {
    const TKvFontData font = SmallKvFont();
    const std::optional<std::string> bytes = WriteKvFont(font);
    ASSERT_TRUE(bytes);
    const TKvFontReadResult read = ReadKvFont(*bytes);
    ASSERT_TRUE(read.Font) << read.Error;
    EXPECT_EQ(*read.Font, font);
    TKvFontFace face(*read.Font);
    // Glyph numbers are the record's position plus one, because 0 is kept for a missing character.
    EXPECT_EQ(face.GlyphIndex('a'), 1u);
    EXPECT_EQ(face.GlyphIndex(0xF09B), 2u);
    EXPECT_EQ(face.GlyphIndex('b'), 0u);
    TGlyphOutline outline;
    EXPECT_TRUE(face.Outline(2, outline));
    EXPECT_EQ(outline.ToText(), "M 0 0\nQ 512 1024 1024 0\nC 800 -10 200 -10 0 0\nZ\n");
}

TEST(KvFont, ReaderNamesWhatIsWrongAndWhere) {
    // These bytes are a 32-byte header, two 16-byte records at 32 and 48, and from 64 two outlines
    // of 28 bytes (M 5, Q 9, C 13, Z 1), 120 in all. Changing SmallKvFont or the format moves the
    // offsets in the cases.
    const std::string good = *WriteKvFont(SmallKvFont());
    // Overwrites bytes in place and keeps the length, so a patched file fails for the patched
    // field and not for its size.
    auto patched = [&](size_t at, std::string with) {
        std::string b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    // Strings with zero bytes give their length, or the literal would end at the first zero. A
    // count of 65535 claims 32 + 65535 * 16 + 56 = 1048648 bytes. The patch at 48 repeats the
    // first glyph's code point, so equal neighbours count as out of order. Offset 255 lies past
    // the 56 bytes of outline data.
    struct {
        std::string bytes;
        const char* error;
    } cases[] = {
        {"", "offset 0: file ends inside the header"},
        {good.substr(0, 20), "offset 20: file ends inside the header"},
        {patched(0, "KVFX"), "offset 0: not a kvfont file"},
        {patched(4, std::string("\x02\x00", 2)), "offset 4: unknown version 2"},
        {patched(6, std::string("\x01\x00", 2)), "offset 6: units per em outside 16..16384"},
        {good + "x", "offset 20: glyph count and data size say 120 bytes, the file has 121"},
        {good.substr(0, good.size() - 1), "offset 20: glyph count and data size say 120 bytes, the file has 119"},
        {patched(20, std::string("\xFF\xFF\x00\x00", 4)), "offset 20: glyph count and data size say 1048648 bytes, the file has 120"},
        {patched(48, std::string("\x61\x00\x00\x00", 4)), "offset 48: code points not in increasing order"},
        {patched(40, std::string("\xFF\x00\x00\x00", 4)), "offset 40: outline lies outside the outline data"},
        {patched(64, "X"), "offset 64: unknown outline verb"},
        {patched(64, "L"), "offset 64: contour does not start with M"},
    };
    for (const auto& c : cases) {
        const TKvFontReadResult read = ReadKvFont(c.bytes);
        EXPECT_FALSE(read.Font);
        EXPECT_EQ(read.Error, c.error);
    }
    TKvFontData unsorted = SmallKvFont();
    // The writer refuses glyphs out of order and doesn't sort them, so callers must sort by code
    // point first.
    std::swap(unsorted.Glyphs[0], unsorted.Glyphs[1]);
    std::string error;
    EXPECT_FALSE(WriteKvFont(unsorted, &error));
    EXPECT_EQ(error, "code points must increase");
}

// A .kvfont by hand: `lengths.size()` glyphs from U+0100 up, each record pointing at the
// start of `outline` with its own length.
std::string KvFontByHand(const std::string& outline, const std::vector<uint32_t>& lengths) {
    std::string b = "KVFT";
    // Writes the low bytes first, as the format stores numbers: put(1024, 2) appends 00 04.
    auto put = [&b](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(1, 2);
    put(1024, 2);
    put(1024, 2);
    b.append(10, '\0'); // descent, line gap, cap height, x-height, reserved
    put(static_cast<uint32_t>(lengths.size()), 4);
    put(static_cast<uint32_t>(outline.size()), 4);
    // These four bytes bring the header to 32, where the first record starts.
    put(0, 4);
    // Each record takes 16 bytes: code point, advance, two zero bytes, outline offset and outline
    // length. The offset is 0 in every one, so two records with non-zero lengths overlap.
    for (size_t i = 0; i < lengths.size(); ++i) {
        put(0x100 + static_cast<uint32_t>(i), 4);
        put(1024, 2);
        put(0, 2);
        put(0, 4);
        put(lengths[i], 4);
    }
    return b + outline;
}

TEST(KvFont, GlyphsDoNotShareAnOutline) {
    // One outline of 1 + 250 verbs (1255 bytes), which 300 records point at: read for each
    // it would make 300 copies of the outline from a file of 6 KB.
    std::string outline("M\0\0\0\0", 5);
    for (int i = 0; i < 250; ++i) outline += std::string("L\x10\0\x20\0", 5);
    // The first record claims all 1255 bytes, so the second is already too much. The error names
    // its length field, at 32 + 16 + 12 = 60.
    const TKvFontReadResult shared = ReadKvFont(KvFontByHand(outline, std::vector<uint32_t>(300, 1255)));
    EXPECT_FALSE(shared.Font);
    EXPECT_EQ(shared.Error,
              "offset 60: outlines add up to more than the outline data (glyphs may not share one)");
    // Sharing a part is sharing too.
    EXPECT_EQ(ReadKvFont(KvFontByHand(outline, {1255, 5})).Error,
              "offset 60: outlines add up to more than the outline data (glyphs may not share one)");

    // The same records with one glyph owning the outline and the others empty: read, and
    // what they make is the outline once.
    std::vector<uint32_t> lengths(300, 0);
    // The owner sits between empty glyphs, so zero lengths must be accepted both before and after
    // the data is used up.
    lengths[7] = 1255;
    const TKvFontReadResult owned = ReadKvFont(KvFontByHand(outline, lengths));
    ASSERT_TRUE(owned.Font) << owned.Error;
    size_t verbs = 0, points = 0;
    for (const TKvGlyph& g : owned.Font->Glyphs) {
        verbs += g.Outline.Verbs.size();
        points += g.Outline.Points.size();
    }
    // One M and 250 L verbs, each with one point; the empty glyphs add nothing.
    EXPECT_EQ(verbs, 251u);
    EXPECT_EQ(points, 251u);
}

TEST(KvFont, OurGlyphFontsHoldTheToolkitsIconsAndCursors) {
    struct {
        const char* file;
        // Characters that must have a drawable glyph in the font. Extend the string when the
        // toolkit starts to use another one.
        std::u32string needed;
    } fonts[] = {
        {"KVGlyphsEx.kvfont", U"abcdjlmnoq\uF09B\uF464\uF468"},
        {"KVCursors.kvfont", U"CDEFVmWQRPtuvMUlsJIqnGOHNAZ"},
    };
    for (const auto& f : fonts) {
        const TKvFontReadResult read = ReadKvFont(ReadFile(SharedFonts + f.file));
        ASSERT_TRUE(read.Font) << f.file << ": " << read.Error;
        TKvFontFace face(*read.Font);
        for (char32_t ch : f.needed) {
            // Glyph 0 is tested first, so a missing character is reported as lacking and the
            // missing glyph's outline can't stand in for it.
            const uint32_t g = face.GlyphIndex(ch);
            TGlyphOutline outline;
            EXPECT_TRUE(g != 0 && face.Outline(g, outline)) << f.file << " lacks U+" << std::hex << uint32_t(ch);
            const TOutlineBounds box = outline.ControlBounds();
            EXPECT_TRUE(box.Left >= 0 && box.Right <= 1024 && box.Top >= 0 && box.Bottom <= 1024)
                << f.file << " U+" << std::hex << uint32_t(ch) << " leaves the em square";
        }
    }
}

TEST(GlyphCache, ARedrawRasterisesNothing) {
    int calls = 0;
    // A stand-in rasteriser: a full box over the outline's control points.
    SetGlyphRasterizer([&](const TGlyphOutline& outline, const TRasterShape&, TGlyphImage& image, TGlyphImage&) {
        // Counts each outline handed over for rasterising, which is how the test tells a cached
        // glyph from a new one.
        ++calls;
        const TOutlineBounds b = outline.ControlBounds();
        if (b.Empty)
            return;
        // The casts cut towards zero, so a box from 0.5 to 4.5 becomes columns 0 to 3, a width of
        // 4.
        image.Left = static_cast<int>(b.Left);
        image.Top = static_cast<int>(b.Top);
        image.Width = static_cast<int>(b.Right) - image.Left;
        image.Height = static_cast<int>(b.Bottom) - image.Top;
        image.Coverage.assign(static_cast<size_t>(image.Width * image.Height), 255);
    });
    auto font = BoxFont(10, TQFHinting::QFH_Default);
    std::vector<uint8_t> pixels(40 * 20 * 4, 0);
    // Each letter comes twice, so the cache must already serve the second half of the first draw.
    const std::u16string text = u"abab";
    auto draw = [&] {
        TTextParams record;
        record.Pixels = pixels.data();
        record.Stride = 40 * 4;
        record.Width = 40;
        record.Height = 20;
        record.Right = 40;
        record.Bottom = 20;
        record.Text = text.c_str();
        // Colours are alpha, red, green, blue from the high byte down, but the pixels hold blue
        // first in memory. Opaque red is therefore checked in bytes 2 and 3 below.
        record.Color = 0xFFFF0000;
        record.Alpha = 256;
        font->Text(record);
    };
    draw();
    EXPECT_EQ(calls, 2) << "one glyph shape each for a and b";
    draw();
    EXPECT_EQ(calls, 2) << "the redraw found everything in the cache";
    // The cache's own count must agree with the calls seen by the rasteriser.
    EXPECT_EQ(font->Cache().Stats().Rasterized, 2u);
    // Premultiplied red where the first box lies (x 0.5..4.5 taken to 0..4, rows 1..8).
    const uint8_t* px = &pixels[(4 * 40 + 2) * 4];
    EXPECT_EQ(px[2], 255);
    EXPECT_EQ(px[3], 255);
    // Same row, near the right edge: the text must leave this pixel as it was.
    EXPECT_EQ(pixels[(4 * 40 + 38) * 4 + 3], 0);
    // The rasteriser is shared by the whole process and its lambda refers to the local counter, so
    // it must go before this test returns. The checks above are all EXPECT, which don't return
    // early and skip this line.
    SetGlyphRasterizer(nullptr);
}

TEST(GlyphCache, ItalicSlantsByTheTangentOverPi) {
    TFontParams params;
    params.Height = 10;
    params.Hinting = TQFHinting::QFH_None;
    params.Italic = 0.5f;
    TFontObject font(std::make_shared<TKvFontFace>(BoxFontData()), params);
    // 0.5463... is tan(0.5), so the shear is about 0.1739.
    EXPECT_NEAR(font.ItalicShear(), 0.5463024898437905 / 3.141592653589793, 1e-15);
    TGlyphOutline outline;
    font.MakeOutline({font.GlyphFor('a')}, outline);
    // The box's top-left corner (0.5, 7 above the baseline) moves right by 7 x shear.
    EXPECT_FLOAT_EQ(outline.Points[3].X, static_cast<float>(0.5 + 7 * font.ItalicShear()));
}

} // namespace
} // namespace quillon::test
