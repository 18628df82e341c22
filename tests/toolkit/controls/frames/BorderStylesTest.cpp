// The border-style view: every single-choice style reads back from its flags, sets without
// a row read as bsUnknown, and writing bsUnknown changes nothing.
#include <gtest/gtest.h>

#include "toolkit/controls/frames/BorderStyles.h"

namespace quillon::test {
namespace {

using namespace toolkit::controls;

TEST(BorderStyles, EveryStyleReadsBackFromItsFlags) {
    // Each flag set may appear in only one row: the loop checks both directions, so two styles
    // sharing a set could not both read back.
    const struct {
        TQuickBorderStyle Style;
        TQuickBorderStyleEx Flags;
    } rows[] = {
        {bsNone, 0},
        {bsRaised, bsxOldRaised},
        {bsRounded, bsxSingle | bsxOldRounded},
        {bsBlack, bsxSingle | bsxBlackFill},
        {bsSingle, bsxSingle},
        {bsFlatSingle, bsxSingle | bsxOldFlat},
        {bsOpaqueSingle, bsxSingle | bsxOpaque},
        {bsMiterSingle, bsxSingle | bsxMiter},
        {bsOpaqueMiterSingle, bsxSingle | bsxOpaque | bsxMiter},
        {bsColorSingle, bsxSingle | bsxColor},
        {bsColorMiterSingle, bsxSingle | bsxColor | bsxMiter},
        {bsRoomSingle, bsxSingle | bsxRoom},
        {bsDouble, bsxDouble},
        {bsFlatDouble, bsxDouble | bsxOldFlat},
        {bsOpaqueDouble, bsxDouble | bsxOpaque},
        {bsMiterDouble, bsxDouble | bsxMiter},
        {bsColorDouble, bsxDouble | bsxColor},
        {bsOutlineDouble, bsxDoubleOutline | bsxOpaque},
        {bsOpaqueDoubleAlt, bsxDoubleAlt | bsxOpaque},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(BorderStyleToEx(row.Style), row.Flags) << int(row.Style);
        EXPECT_EQ(BorderStyleFromEx(row.Flags), row.Style) << int(row.Style);
    }
    // Zero is also what bsNone converts to, so the result alone cannot tell "no border" from "no
    // such style".
    EXPECT_EQ(BorderStyleToEx(bsUnknown), 0);
    // 200 lies outside the table's styles; the conversion has to give an empty set for it too.
    EXPECT_EQ(BorderStyleToEx(TQuickBorderStyle(200)), 0);
}

TEST(BorderStyles, SetsWithoutARowReadAsUnknownAndWritingUnknownKeepsThem) {
    // Double with opaque and double with miter each have a row, but the two together do not: the
    // whole set must match, not part of it.
    EXPECT_EQ(BorderStyleFromEx(bsxDouble | bsxOpaque | bsxMiter), bsUnknown);
    EXPECT_EQ(BorderStyleFromEx(bsxGradient), bsUnknown);
    TQuickBorderStyleEx flags = bsxDouble | bsxOpaque | bsxMiter;
    // bsUnknown converts to 0, so storing the converted value here would wipe the flags.
    SetBorderStyle(flags, bsUnknown);
    EXPECT_EQ(flags, bsxDouble | bsxOpaque | bsxMiter);
    // The new set replaces the old one: bsxDouble goes, it is not merged with bsxSingle.
    SetBorderStyle(flags, bsOpaqueMiterSingle);
    EXPECT_EQ(flags, bsxSingle | bsxOpaque | bsxMiter);
    SetBorderStyle(flags, bsNone);
    EXPECT_EQ(flags, 0);
}

TEST(BorderStyles, TheWidthIsOneForSingleTwoForDoubleAndNoneOtherwise) {
    // With both flags set, single wins over double.
    EXPECT_EQ(BorderWidthOfEx(bsxSingle | bsxDouble), 1);
    EXPECT_EQ(BorderWidthOfEx(bsxDoubleAlt), 2);
    EXPECT_EQ(BorderWidthOfEx(bsxDoubleOutline | bsxOpaque), 2);
    // Neither flag draws a line by itself, so the width stays 0.
    EXPECT_EQ(BorderWidthOfEx(bsxRoom | bsxOpaque), 0);
    EXPECT_EQ(BorderWidthOfEx(0), 0);
}

} // namespace
} // namespace quillon::test
