// The buttons as a user works them: momentary and toggle presses with the pointer dragged
// out and back, the check boxes' click on the press, accelerators, the effect's timing on the
// virtual clock, the window commands, and the drop-down through a recording fake menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessBackend.h"
#include "platform/system/Rounding.h"
#include "platform/window/Form.h"
#include "platform/window/Messages.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/controls/buttons/QuickBtn.h"
#include "toolkit/controls/buttons/QuickCheckBox.h"
#include "toolkit/controls/buttons/SysBtn.h"
#include "toolkit/controls/buttons/SysCommands.h"
#include "toolkit/controls/buttons/VectorCheckBox.h"
#include "toolkit/controls/frames/FrameCorners.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/bases/TouchEngine.h"
#include "toolkit/gfx/bitmaps/DIBmp.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/runtime/TouchHardware.h"
#include "toolkit/runtime/SharedSettings.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
namespace gfx = toolkit::gfx;

TRect At(int32_t left, int32_t top, int32_t width, int32_t height) { return TRect::FromSize(left, top, width, height); }

// A form that records the system commands its buttons send it.
class TCommandForm : public TRootForm {
public:
    TCommandForm() : TRootForm(300, 120) {}
    void ClearCommands() {
        Commands.clear();
        CommandData.clear();
    }
    std::vector<uintptr_t> Commands;
    std::vector<intptr_t> CommandData;

protected:
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_SYSCOMMAND) {
            Commands.push_back(m.WParam);
            CommandData.push_back(m.LParam);
            return;
        }
        TRootForm::WndProc(m);
    }
};

// A drop-down menu that records what it was asked and how the button looked meanwhile.
class TRecordingMenu : public TDropDownMenu {
public:
    TMenuItem& Entries() override { return FEntries; }
    void DropDown(const TDropDownRequest& request) override {
        Requests.push_back(request);
        FOpen = true;
        if (WhileOpen) WhileOpen();
        FOpen = false;
    }
    bool IsDroppedDown() const override { return FOpen; }
    void CloseUp() override { FOpen = false; }

    std::vector<TDropDownRequest> Requests;
    std::function<void()> WhileOpen;

private:
    TMenuItem FEntries;
    bool FOpen = false;
};

class QuickBtnTest : public TToolkitTest {
protected:
    template <class T>
    T& AddButton(TControlTree& tree, TWinControl& parent, std::u16string_view name, const TRect& bounds) {
        auto& b = tree.Add<T>(parent, name, bounds);
        b.OnClick = [this, &b](TComponent&) { Clicks.push_back(std::u16string(b.Name())); };
        return b;
    }
    std::vector<std::u16string> Clicks;
};

// Press, drag out (the button pops up), back in (pressed again), release inside: one click on
// the release. The same drag released outside gives none.
TEST_F(QuickBtnTest, AMomentaryButtonTracksThePointerAndClicksOnTheReleaseInside) {
    TCommandForm form;
    TControlTree tree;
    auto& btn = AddButton<TSysBtn>(tree, *form.Root, u"Reset", At(20, 20, 48, 31));
    btn.SetSysCommand(scNone);
    form.Show();
    for (bool releaseInside : {true, false}) {
        Clicks.clear();
        Ui.Advance(1000); // no double click
        Ui.MoveTo(btn, {10, 10});
        Ui.Press();
        EXPECT_TRUE(btn.Down());
        Ui.MoveTo(btn, {80, 10});
        EXPECT_FALSE(btn.Down()) << "outside, the button pops up";
        EXPECT_TRUE(Clicks.empty());
        Ui.MoveTo(btn, {12, 12});
        EXPECT_TRUE(btn.Down()) << "back inside, pressed again";
        if (!releaseInside) Ui.MoveTo(btn, {-30, 12});
        Ui.Release();
        EXPECT_FALSE(btn.Down());
        EXPECT_EQ(Clicks.size(), releaseInside ? 1u : 0u);
    }
    form.Hide();
}

TEST_F(QuickBtnTest, AQuickBtnTogglesByDefaultAndIsMomentaryWithoutStayDown) {
    TRootForm form(200, 80);
    TControlTree tree;
    auto& toggle = AddButton<TQuickBtn>(tree, *form.Root, u"Toggle", At(10, 10, 40, 30));
    auto& momentary = AddButton<TQuickBtn>(tree, *form.Root, u"Momentary", At(60, 10, 40, 30));
    momentary.SetOptions2(0);
    EXPECT_TRUE(toggle.StayDown());
    form.Show();
    const bool expected[] = {true, false, true};
    for (bool want : expected) {
        Ui.Click(toggle, {5, 5});
        EXPECT_EQ(toggle.Down(), want);
        EXPECT_EQ(toggle.Value(), want ? 1 : 0);
        Ui.Click(momentary, {5, 5});
        EXPECT_FALSE(momentary.Down());
    }
    EXPECT_EQ(Clicks.size(), 6u);
    form.Hide();
}

// The editor's check boxes click on the press, and the handler already sees the new state.
TEST_F(QuickBtnTest, ACheckBoxClicksOnThePressWithCheckedAlreadyNew) {
    TRootForm form(200, 80);
    TControlTree tree;
    auto& box = tree.Add<TVectorCheckBox>(*form.Root, u"SendPanVol", At(10, 10, 161, 23));
    box.SetOptions(box.Options() | tbDirectClick);
    std::vector<bool> seen;
    box.OnClick = [&](TComponent&) { seen.push_back(box.Checked()); };
    form.Show();
    Ui.MoveTo(box, {8, 8});
    Ui.Press();
    ASSERT_EQ(seen.size(), 1u) << "the click comes on the press";
    EXPECT_TRUE(seen[0]);
    Ui.Release();
    EXPECT_TRUE(box.Checked());
    Ui.Click(box, {8, 8});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[1]);
    EXPECT_FALSE(box.Checked());
    form.Hide();
}

// Enter reaches "Accept" (modal OK), Escape the close button; a button without AccelKey
// ignores the "&" letter of its caption, one with an AccelKey answers it too.
TEST_F(QuickBtnTest, AcceleratorsReachTheirButtons) {
    TCommandForm form;
    TControlTree tree;
    auto& ok = AddButton<TSysBtn>(tree, *form.Root, u"OkBtn", At(10, 10, 50, 29));
    ok.SetSysCommand(scModalOk);
    ok.SetAccelKey(13);
    ok.SetCaption(u"Accept");
    auto& copy = AddButton<TSysBtn>(tree, *form.Root, u"CopyBtn", At(70, 10, 50, 29));
    copy.SetCaption(u"&Copy");
    auto& paste = AddButton<TQuickBtn>(tree, *form.Root, u"PasteBtn", At(130, 10, 50, 29));
    paste.SetCaption(u"&Paste");
    paste.SetAccelKey(0);
    form.Show();
    form.Root->SetFocus();

    Ui.Type(u"\r");
    EXPECT_EQ(form.ModalResult(), mrOk);
    EXPECT_EQ(Clicks, std::vector<std::u16string>{u"OkBtn"});
    Ui.Type(u"c");
    EXPECT_EQ(Clicks.size(), 1u) << "AccelKey 255: the caption's letter does nothing";
    Ui.Type(u"p");
    EXPECT_TRUE(paste.Down()) << "a toggle toggles with notification";
    EXPECT_EQ(Clicks.back(), u"PasteBtn");

    auto& close = AddButton<TSysBtn>(tree, *form.Root, u"CloseBtn", At(200, 10, 21, 21));
    close.SetSysCommand(scClose);
    close.SetAccelKey(27);
    Ui.Type(u"\x1b");
    EXPECT_EQ(Clicks.back(), u"CloseBtn");
    EXPECT_FALSE(form.Visible()) << "the close button closed the form";
}

TEST_F(QuickBtnTest, TheWindowCommandsActOnTheOwnerForm) {
    TCommandForm form;
    TControlTree tree;
    auto& sys = AddButton<TSysBtn>(tree, *form.Root, u"Sys", At(10, 10, 21, 21));
    form.Show();
    struct Case {
        TSysCommand command;
        uintptr_t sent; // 0: nothing sent
    };
    const Case cases[] = {{scNone, 0},
                          {scSystemMenu, 0},
                          {scMinimize, SC_MINIMIZE},
                          {scMaximize, SC_MAXIMIZE},
                          {scCaptionize, SC_CAPTIONIZE}};
    for (const Case& c : cases) {
        form.ClearCommands();
        sys.SetSysCommand(c.command);
        Ui.Advance(1000); // each click on its own, not the second of a double click
        Ui.Click(sys, {5, 5});
        if (c.sent == 0) {
            EXPECT_TRUE(form.Commands.empty()) << int(c.command);
        } else {
            ASSERT_EQ(form.Commands.size(), 1u) << int(c.command);
            EXPECT_EQ(form.Commands[0], c.sent);
            EXPECT_EQ(form.CommandData[0], 0);
        }
    }
    // A right release on the captionize button collapses without animation.
    form.ClearCommands();
    Ui.Advance(1000);
    Ui.Click(sys, {5, 5}, mbRight);
    ASSERT_EQ(form.Commands.size(), 1u);
    EXPECT_EQ(form.CommandData[0], ScNoAnimation);
    // A double click on the system-menu button closes the form.
    sys.SetSysCommand(scSystemMenu);
    Ui.Advance(1000);
    Ui.DoubleClick(sys, {5, 5});
    EXPECT_FALSE(form.Visible());
}

TEST_F(QuickBtnTest, NoReleaseAndDisablingKeepTheToggleRight) {
    TRootForm form(200, 80);
    TControlTree tree;
    auto& btn = AddButton<TQuickBtn>(tree, *form.Root, u"Latch", At(10, 10, 40, 30));
    btn.SetOptions(btn.Options() | tbNoRelease);
    form.Show();
    Ui.Click(btn, {5, 5});
    EXPECT_TRUE(btn.Down());
    Ui.Click(btn, {5, 5});
    EXPECT_TRUE(btn.Down()) << "a latched button cannot be released by the mouse";
    EXPECT_EQ(Clicks.size(), 1u);
    btn.SetEnabled(false);
    EXPECT_FALSE(btn.Down()) << "disabling a down toggle makes it up";
    EXPECT_EQ(btn.Value(), 0);
    form.Hide();
}

// A check box's state is data the program reads: disabling it keeps the check (a button
// pops up instead, as above).
TEST_F(QuickBtnTest, DisablingACheckBoxKeepsItsCheck) {
    TRootForm form(200, 80);
    TControlTree tree;
    auto& box = tree.Add<TVectorCheckBox>(*form.Root, u"MapColToChan", At(10, 10, 189, 23));
    box.SetChecked(true);
    box.SetEnabled(false);
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(box.Value(), 1);
}

// With the default speeds the hover effect covers 12288 in ceil(12288 / 85) = 145 ms and falls
// back in 12288 / 64 = 192 ms, whatever the frame period.
TEST_F(QuickBtnTest, TheEffectRisesIn145AndFallsIn192Milliseconds) {
    TRootForm form(200, 80);
    TControlTree tree;
    auto& btn = AddButton<TQuickBtn>(tree, *form.Root, u"Hover", At(10, 10, 40, 30));
    btn.SetFXType(FX_Color);
    btn.SetFXWhen(FX_OnOver);
    form.Show();
    Ui.MoveTo(btn, {5, 5});
    EXPECT_TRUE(btn.EffectTarget());
    Ui.Advance(144);
    EXPECT_LT(btn.EffectLevel(), TCustomQuickBtn::FXFull);
    EXPECT_GT(btn.EffectLevel(), TCustomQuickBtn::FXFull * 3 / 4);
    Ui.Advance(gfx::AnimInterval() + 1);
    EXPECT_EQ(btn.EffectLevel(), TCustomQuickBtn::FXFull);
    Ui.MoveTo(btn, {120, 5});
    Ui.Advance(191);
    EXPECT_GT(btn.EffectLevel(), 0);
    EXPECT_LT(btn.EffectLevel(), TCustomQuickBtn::FXFull / 4);
    Ui.Advance(gfx::AnimInterval() + 1);
    EXPECT_EQ(btn.EffectLevel(), 0);

    // With "Fancy animations" 0 the level jumps.
    gfx::SharedSettings().FancyAnimations = 0;
    Ui.MoveTo(btn, {5, 5});
    EXPECT_EQ(btn.EffectLevel(), TCustomQuickBtn::FXFull);
    Ui.MoveTo(btn, {120, 5});
    EXPECT_EQ(btn.EffectLevel(), 0);
    gfx::SharedSettings().FancyAnimations = 2;
    form.Hide();
}

// The drop-down of a bordered sober combo-styled button opening below: the anchor on the
// bottom edge's straight span, the minimum width left to the caller, the corners on the
// menu's side square while it is open, Down held and then given back.
TEST_F(QuickBtnTest, TheDropDownAnchorsOnTheEdgeSpanAndRestoresTheButton) {
    TRootForm form(300, 120);
    TControlTree tree;
    auto& btn = AddButton<TQuickBtn>(tree, *form.Root, u"Drop", At(20, 20, 120, 25));
    btn.SetStyle(FS_SoberCombo);
    btn.SetOptions(btn.Options() | tbBorder | tbFlatCornersOnPopup | tbDownArrow);
    btn.SetBorderStyleEx(bsxSingle);
    btn.SetAllCorners(BC_Rounded_Medium);
    btn.SetCorner(2, BC_Bulge_H);
    btn.SetPopupAlign(Popup_Bottom);
    btn.SetPopupButton(mbLeft);
    btn.SetOptions2(0);
    TRecordingMenu menu;
    btn.SetDropDownMenu(&menu);
    TBtnCorners during{};
    bool downDuring = false;
    menu.WhileOpen = [&] {
        during = btn.Corners();
        downDuring = btn.Down();
    };
    TPoint movedFrom;
    btn.BeforePopup = [&](TCustomQuickBtn&, TPoint& anchor) { movedFrom = anchor; };
    form.Show();
    Ui.Click(btn, {30, 10});
    ASSERT_EQ(menu.Requests.size(), 1u);
    const TDropDownRequest& r = menu.Requests[0];
    // The span: FrameEdgeSpan of the bottom edge as the menu finds it (the bottom-left corner
    // already square, the bulge kept), with b = U = 1.
    TBtnFrameDesc d;
    d.Rect = {0, 0, 120, 25};
    d.Corners = {BC_Rounded_Medium, BC_Rounded_Medium, BC_Bulge_H, BC_Square};
    d.Style = FS_SoberCombo;
    d.BorderStyleEx = bsxSingle;
    const TFrameSpan span = FrameEdgeSpan(d, feBottom);
    const int32_t start = 1 + platform::RoundHalfEven(span.Start - 0.5) - 1;
    EXPECT_EQ(movedFrom, (TPoint{start, 25 - 1}));
    EXPECT_EQ(r.Anchor, btn.ClientToScreen({start, 24}));
    EXPECT_EQ(r.Align, Popup_Bottom);
    EXPECT_TRUE(r.TrackLeftButton);
    EXPECT_EQ(r.MinWidth, 0);
    EXPECT_EQ(r.PopupComponent, &btn);
    EXPECT_TRUE(downDuring);
    EXPECT_EQ(during, (TBtnCorners{BC_Rounded_Medium, BC_Rounded_Medium, BC_Bulge_H, BC_Square}));
    EXPECT_EQ(btn.Corners()[3], BC_Rounded_Medium);
    EXPECT_FALSE(btn.Down());
    EXPECT_TRUE(Clicks.empty()) << "a drop-down press is no click";
    EXPECT_EQ(r.MinWidth, 0);
    const TDropDownAnchor right = btn.DropDownAnchorFor(Popup_Right);
    EXPECT_EQ(right.At.X, 120 - 1);
    form.Hide();
}

// With tbOwnPopupProp the menu's colours come from the button: the caption colour shifted by
// -48 with its lightness doubled as the highlight, Color shifted by +128 as the single colour;
// ShowDisabled dims it. A hover-lit button holds its effect while the menu is open.
TEST_F(QuickBtnTest, TheMenuTakesTheButtonsColoursAndHoldsItsEffect) {
    TRootForm form(300, 120);
    TControlTree tree;
    auto& btn = AddButton<TQuickBtn>(tree, *form.Root, u"Own", At(20, 20, 100, 25));
    btn.SetStyle(FS_Sober);
    btn.SetColor(TColor{3091238});
    btn.QuickFont().SetColor(0xE6E2DC);
    btn.SetOptions(btn.Options() | tbOwnPopupProp | tbShowDisabled);
    btn.SetFXType(FX_Color);
    btn.SetFXWhen(FX_OnOver);
    btn.SetPopupAlign(Popup_Right);
    TRecordingMenu menu;
    btn.SetDropDownMenu(&menu);
    bool heldDuring = false;
    menu.WhileOpen = [&] { heldDuring = btn.EffectTarget(); };
    form.Show();
    Ui.Click(btn, {10, 10}, mbRight);
    ASSERT_EQ(menu.Requests.size(), 1u);
    const TDropDownRequest& r = menu.Requests[0];
    EXPECT_TRUE(r.HasColours);
    gfx::THSL hsl = gfx::ColourToHSL(gfx::ShiftColour(TColor{0xE6E2DC}, -48));
    hsl.L = std::min(1.0, 2 * hsl.L);
    EXPECT_EQ(r.HighlightColour, ColorBits(gfx::HSLToColour(hsl)));
    EXPECT_EQ(r.SingleColour, ColorBits(gfx::ShiftColour(TColor{3091238}, 128)));
    EXPECT_EQ(r.DimLevel, 160);
    EXPECT_EQ(r.Align, Popup_Right);
    EXPECT_FALSE(r.TrackLeftButton) << "a right-button menu tracks the right button";
    EXPECT_EQ(r.Anchor, btn.ClientToScreen({100, 0}));
    EXPECT_TRUE(heldDuring);
    form.Hide();
}

// The LED of a blending check box fades in over the rise and out over the fall.
TEST_F(QuickBtnTest, TheLedFadesWithTheEffect) {
    TRootForm form(200, 80);
    TControlTree tree;
    auto& box = tree.Add<TVectorCheckBox>(*form.Root, u"Led", At(10, 10, 161, 23));
    box.SetFXType(FX_Blend);
    form.Show();
    EXPECT_EQ(box.LedColour(), box.CheckOffColor());
    box.SetChecked(true);
    Ui.Advance(72);
    EXPECT_NE(box.LedColour(), box.CheckOffColor());
    EXPECT_NE(box.LedColour(), box.CheckOnColor());
    Ui.Advance(100);
    EXPECT_EQ(box.LedColour(), box.CheckOnColor());
    box.SetChecked(false);
    EXPECT_EQ(box.LedColour(), box.CheckOnColor()) << "the fall starts from the top";
    Ui.Advance(210);
    EXPECT_EQ(box.LedColour(), box.CheckOffColor());
    form.Hide();
}

// A keyboard request (the context-menu key, which reaches a windowless button through its
// window) opens the menu at the cursor after BeforePopup.
TEST_F(QuickBtnTest, AKeyboardRequestOpensTheMenuAtTheCursor) {
    TRootForm form(300, 120);
    TControlTree tree;
    auto& btn = AddButton<TQuickBtn>(tree, *form.Root, u"Keys", At(20, 20, 100, 25));
    TRecordingMenu menu;
    btn.SetDropDownMenu(&menu);
    TPoint asked{-99, -99};
    btn.BeforePopup = [&](TCustomQuickBtn&, TPoint& at) { asked = at; };
    form.Show();
    Ui.MoveTo(btn, {30, 12});
    btn.PopupAtCursor();
    ASSERT_EQ(menu.Requests.size(), 1u);
    EXPECT_EQ(asked, (TPoint{30, 12}));
    EXPECT_EQ(menu.Requests[0].Align, Popup_Normal);
    EXPECT_EQ(menu.Requests[0].Anchor, btn.ClientToScreen({30, 12}));
    form.Hide();
}

TEST_F(QuickBtnTest, OnGetTextNamesEachState) {
    TRootForm form(200, 80);
    TControlTree tree;
    auto& btn = AddButton<TQuickBtn>(tree, *form.Root, u"Touch", At(10, 10, 40, 30));
    btn.OnGetText = [](TCustomQuickBtn&, int32_t state, std::u16string& text) { text = state ? u"On" : u"Off"; };
    form.Show();
    Ui.Click(btn, {5, 5});
    EXPECT_EQ(btn.Caption(), u"On");
    Ui.Click(btn, {5, 5});
    EXPECT_EQ(btn.Caption(), u"Off");
    btn.SetValueEx(1, false);
    EXPECT_EQ(btn.Caption(), u"On");
    EXPECT_EQ(Clicks.size(), 2u) << "setting the value without notification raises no click";
    form.Hide();
}

// A finger on a hover-lit button in touch mode: pressed on the touch, one click and one
// blink of the effect on the lift, and no hover left behind.
TEST_F(QuickBtnTest, TouchPressesClicksAndBlinks) {
    TDigitizerFacts facts;
    facts.Capabilities = 0x01; // integrated touch
    facts.ConvertibleSlateMode = 0;
    facts.MaxTouches = 10;
    facts.TouchInput = true;
    Headless().SetDigitizer(facts);
    gfx::DetectTouchHardware();
    TRootForm form(200, 80);
    TControlTree tree;
    auto& btn = AddButton<TQuickBtn>(tree, *form.Root, u"Touch", At(10, 10, 40, 30));
    btn.SetOptions2(0);
    btn.SetFXType(FX_Color);
    btn.SetFXWhen(FX_OnOver);
    form.Show();
    gfx::SetTouchMode(btn, gfx::tmOn);
    ASSERT_TRUE(btn.HasStyle(csTouch));
    const TPoint at = btn.ClientToScreen({20, 15});
    const uint32_t down = TOUCHEVENTF_DOWN | TOUCHEVENTF_INRANGE | TOUCHEVENTF_PRIMARY;
    const uint32_t up = TOUCHEVENTF_UP | TOUCHEVENTF_PRIMARY;
    Ui.Touch({THeadlessDriver::TContact{1, float(at.X), float(at.Y), down}});
    EXPECT_TRUE(btn.Down());
    EXPECT_TRUE(Clicks.empty());
    Ui.Touch({THeadlessDriver::TContact{1, float(at.X), float(at.Y), up}});
    EXPECT_EQ(Clicks.size(), 1u);
    EXPECT_FALSE(btn.Down());
    EXPECT_FALSE(btn.Hovered());
    // The blink runs up to the top and back down.
    EXPECT_TRUE(btn.EffectTarget());
    Ui.Advance(160);
    EXPECT_FALSE(btn.EffectTarget());
    Ui.Advance(400);
    EXPECT_EQ(btn.EffectLevel(), 0);
    form.Hide();
}

// A transparent glyph-only bitmap button takes clicks only over its glyph's opaque area; a
// precise hit test lets clicks beside a round frame through.
TEST_F(QuickBtnTest, HitsFollowTheGlyphAndTheFrame) {
    TRootForm form(200, 80);
    TControlTree tree;
    auto& glyph = AddButton<TQuickBtn>(tree, *form.Root, u"Glyph", At(10, 10, 32, 32));
    gfx::TDIBmp strip(gfx::TDIB::CreateSized(40, 20));
    strip.FillRect({0, 0, 40, 20}, 0x00000000);
    strip.FillRect({5, 6, 15, 14}, 0xFFFFFFFF); // normal cell: opaque from (5, 6) to (15, 14)
    strip.FillRect({20, 0, 40, 20}, 0xFF808080);
    strip.SetKVCount(2);
    glyph.SetOptions(glyph.Options() | tbTransparent);
    glyph.SetGlyph(strip);
    EXPECT_EQ(glyph.Width(), 20) << "tbAutoSize takes the cell's size";
    EXPECT_TRUE(glyph.GlyphCropped());
    EXPECT_EQ(glyph.ClientRect(), (TRect{5, 6, 15, 14}));
    auto& round = AddButton<TQuickBtn>(tree, *form.Root, u"Round", At(100, 10, 40, 40));
    round.SetStyle(FS_Sober);
    round.SetAllCorners(BC_Rounded_Full);
    round.SetPreciseHitTest(true);
    form.Show();
    Ui.Click(glyph, {2, 2});
    EXPECT_TRUE(Clicks.empty()) << "a transparent corner of the glyph";
    Ui.Click(glyph, {8, 8});
    EXPECT_EQ(Clicks.size(), 1u);
    Ui.Advance(1000);
    Ui.Click(round, {1, 1});
    EXPECT_EQ(Clicks.size(), 1u) << "outside the round frame";
    Ui.Click(round, {20, 20});
    EXPECT_EQ(Clicks.size(), 2u);
    form.Hide();
}

// FX_Blend cross-fades the normal and the down glyph by the effect level.
TEST_F(QuickBtnTest, TheBlendEffectCrossFadesTheGlyphs) {
    TRootForm form(200, 80);
    TControlTree tree;
    auto& btn = AddButton<TQuickBtn>(tree, *form.Root, u"Fade", At(10, 10, 32, 32));
    gfx::TDIBmp strip(gfx::TDIB::CreateSized(40, 20));
    strip.FillRect({0, 0, 20, 20}, 0xFFFF0000);
    strip.FillRect({20, 0, 40, 20}, 0xFF0000FF);
    strip.SetKVCount(2);
    strip.SetDrawMode(gfx::dmAlphaBlend);
    btn.SetGlyph(strip);
    btn.SetFXType(FX_Blend);
    form.Show();
    Ui.Settle();
    EXPECT_EQ(PixelOf(btn, 10, 10) & 0xFFFFFF, 0xFF0000u);
    Ui.Click(btn, {10, 10});
    EXPECT_TRUE(btn.Down());
    Ui.Advance(64);
    Ui.Settle();
    const uint32_t half = PixelOf(btn, 10, 10) & 0xFFFFFF;
    EXPECT_NE(half, 0xFF0000u);
    EXPECT_NE(half, 0x0000FFu) << "half way, a mix";
    Ui.Advance(1000);
    Ui.Settle();
    EXPECT_EQ(PixelOf(btn, 10, 10) & 0xFFFFFF, 0x0000FFu) << "the down glyph over it at full level";
    form.Hide();
}

// In "High Visibility" mode HV_Always lights the effect at once and keeps it on.
TEST_F(QuickBtnTest, HighVisibilityHoldsTheEffect) {
    TRootForm form(200, 80);
    TControlTree tree;
    auto& btn = AddButton<TQuickBtn>(tree, *form.Root, u"Bright", At(10, 10, 40, 30));
    btn.SetFXType(FX_Color);
    btn.SetFXWhen(FX_OnOver);
    form.Show();
    TCustomQuickBtn::SetHighVisibilityOn(true);
    btn.SetHighVisibility(HV_Always);
    EXPECT_TRUE(btn.EffectTarget());
    EXPECT_EQ(btn.EffectLevel(), TCustomQuickBtn::FXFull) << "at once";
    Ui.MoveTo(btn, {5, 5});
    Ui.MoveTo(btn, {150, 5});
    EXPECT_TRUE(btn.EffectTarget()) << "leaving does not put it out";
    Ui.Advance(300);
    EXPECT_EQ(btn.EffectLevel(), TCustomQuickBtn::FXFull);
    TCustomQuickBtn::SetHighVisibilityOn(false);
    form.Hide();
}

} // namespace
} // namespace quillon::test
