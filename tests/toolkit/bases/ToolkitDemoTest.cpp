// A small form of plain toolkit controls under one paint root, used the way a user would:
// click into the text field, type, tick the box, press the button, and watch the form follow;
// a disabled button fades to its disabled look on the virtual clock. The composed screen
// image is the golden tests/golden/toolkit-demo.png. Fonts come from the build's shared data
// folder with an empty system folder, so Linux and Windows draw the same bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/toolkit/gfx/text/FontTestFonts.h"
#include "platform/window/Form.h"
#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/bases/StateSheet.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/bases/QuickCustomControl.h"
#include "toolkit/bases/QuickGraphicControl.h"
#include "toolkit/gfx/text/TextFlags.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::gfx;
using GRect = toolkit::gfx::TRect;

// Each control here draws itself in Paint, in its own coordinates, on the bitmap Target returns,
// and its handlers change state and then call Invalidate so that the next Paint shows it.
// TDemoForm puts the controls under one paint root and ties them together in Send's OnClick, which
// reads Field and Check and writes Badge and Status. The first case drives that form with pointer
// and keys and compares the final image, so its golden depends on the whole sequence of steps. The
// second hands TDemoStateButton to StateSheet, which brings it into each state.
constexpr uint32_t PanelTop = 0xFF353A3F, PanelBottom = 0xFF25282C;
constexpr uint32_t Text = 0xFFECEEEF, Dim = 0xFF9AA1A8, Ink = 0xFF1E2022, Paper = 0xFFF3F3F1;
constexpr uint32_t Frame = 0xFFB8BCC0, Accent = 0xFF3A8EE6, AccentDark = 0xFF2A6FBF, White = 0xFFFFFFFF;

// Dereferences the canvas's target without a null check, so it is called only from inside Paint.
// The second overload serves the windowed controls, which have a different base class.
TDIB& Target(const TQuickGraphicControl& c) { return *c.QuickCanvas().TargetDIB(); }
TDIB& Target(const TQuickWinControl& c) { return *c.QuickCanvas().TargetDIB(); }

// The root: a dark panel with a soft vertical gradient and a title.
class TDemoPanel : public TQuickCustomControl {
public:
    explicit TDemoPanel(TComponent* owner) : TQuickCustomControl(owner) {
        // The flag is added with OR to keep the style bits the base has set; the form makes this
        // panel the parent of the other controls.
        SetControlStyle(ControlStyle() | csAcceptsControls);
        QuickFont().SetName("P_NormalBold");
    }
    void Paint() override {
        TDIB& dib = Target(*this);
        // The gradient covers the whole panel, so it has to come before the dividing line and the
        // title.
        dib.GradientRect({0, 0, Width(), Height()}, PanelTop, PanelBottom);
        dib.FillRect({0, 28, Width(), 29}, 0xFF1B1D20);
        GRect title{10, 0, Width() - 10, 28};
        dib.DrawText(QuickFont(), u"Quillon \u2013 toolkit demo", title, tfVCenter | tfSingleLine, Text);
    }
};

// A one-line text field: a windowed control painted through the root; it takes the focus
// when clicked and keeps what is typed (Backspace removes the last character).
class TDemoField : public TQuickCustomControl {
public:
    explicit TDemoField(TComponent* owner) : TQuickCustomControl(owner) {
        SetTabStop(true);
        QuickFont().SetName("P_Normal");
    }
    // Inside this class the name hides the colour constant Text, which is why Paint draws the
    // typed characters in Ink.
    std::u16string Text;
    void Paint() override {
        TDIB& dib = Target(*this);
        const bool focused = Focused();
        dib.FillRoundRect({0, 0, Width(), Height()}, 4, focused ? Accent : Frame);
        // The paper is laid over the filled outer shape, so what stays visible round it is the
        // frame: 1 pixel wide, or 2 in the accent colour when focused.
        dib.FillRoundRect({focused ? 2 : 1, focused ? 2 : 1, Width() - (focused ? 2 : 1), Height() - (focused ? 2 : 1)},
                          3, Paper);
        GRect box{8, 0, Width() - 8, Height()};
        if (Text.empty()) {
            // The prompt is only drawn and never stored, so Send's handler reads an empty string
            // from an untouched field.
            dib.DrawText(QuickFont(), u"Name of the page", box, tfVCenter | tfSingleLine, 0xFF8A9096);
        } else {
            dib.DrawText(QuickFont(), Text, box, tfVCenter | tfSingleLine, Ink);
        }
        if (focused) {
            GRect ink = box;
            // The caret needs the end of the typed text, so the text is laid out again in a copy
            // of box with tfLayoutBounds, and ink.Right is then read as its right edge.
            dib.DrawText(QuickFont(), Text, ink, tfVCenter | tfSingleLine | tfLayoutBounds, Ink, 0);
            // With no text the caret stands at 8, the left edge of box; otherwise it leaves a
            // pixel free, so text ending at 60 puts it at 61.
            const int32_t x = Text.empty() ? 8 : ink.Right + 1;
            dib.FillRect({x, 6, x + 1, Height() - 6}, Ink);
        }
    }

protected:
    void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override {
        SetFocus();
        TQuickCustomControl::MouseDown(b, s, x, y);
    }
    // Backspace lies below the space character, so it is tested first, and on an empty field it
    // does nothing, as pop_back needs a character to remove. Other control characters, such as
    // Enter, add nothing. Typing "Filter sweeps", a Backspace and "s!" gives "Filter sweeps!".
    void KeyPress(char16_t& key) override {
        if (key == u'\b') {
            if (!Text.empty()) Text.pop_back();
        } else if (key >= u' ') {
            Text += key;
        }
        Invalidate();
        TQuickCustomControl::KeyPress(key);
    }
    // Paint asks Focused() afresh for the frame and the caret, so gaining or losing the focus
    // needs a repaint to show.
    void DoEnter() override {
        Invalidate();
        TQuickCustomControl::DoEnter();
    }
    void DoExit() override {
        Invalidate();
        TQuickCustomControl::DoExit();
    }
};

// A push button: a rounded face, darker while pressed; a click runs OnClick.
class TDemoButton : public TQuickGraphicControl {
public:
    TDemoButton(TComponent* owner, std::u16string caption, uint32_t face, uint32_t pressed)
        : TQuickGraphicControl(owner), Caption(std::move(caption)), Face(face), Pressed(pressed) {
        QuickFont().SetName("P_NormalBold");
    }
    std::u16string Caption;
    uint32_t Face;
    // A colour, not a flag: whether the button is down is read from ControlState in Paint.
    uint32_t Pressed;
    void Paint() override {
        TDIB& dib = Target(*this);
        const bool down = (ControlState() & csLButtonDown) != 0;
        dib.FillRoundRect({0, 0, Width(), Height()}, 5, down ? Pressed : Face);
        // The line starts and ends 5 pixels in, matching the corner radius, so it stays on the
        // straight part of the edge.
        dib.FillRect({5, 1, Width() - 5, 2}, White, down ? 0 : 40); // a highlight along the top
        // Top and bottom both move by 1, so the centred caption drops a full pixel: at height 26
        // the middle goes from 13 to 14. Moving the top alone would shift it by half.
        GRect box{0, down ? 1 : 0, Width(), Height() + (down ? 1 : 0)};
        dib.DrawText(QuickFont(), Caption, box, tfCenter | tfVCenter | tfSingleLine, White);
    }

protected:
    // Paint derives the look from the button state, so press and release each ask for a repaint;
    // otherwise the face could keep its previous look.
    void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override {
        TQuickGraphicControl::MouseDown(b, s, x, y);
        Invalidate();
    }
    void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override {
        TQuickGraphicControl::MouseUp(b, s, x, y);
        Invalidate();
    }
};

// A check box with its caption; a click ticks it or clears it.
class TDemoCheck : public TQuickGraphicControl {
public:
    TDemoCheck(TComponent* owner, std::u16string caption) : TQuickGraphicControl(owner), Caption(std::move(caption)) {
        QuickFont().SetName("P_Normal");
    }
    std::u16string Caption;
    bool Checked = false;
    void Paint() override {
        TDIB& dib = Target(*this);
        // Centres the 16 pixel box: at height 22, top is 3 and the box spans 3 to 19.
        const int32_t top = (Height() - 16) / 2;
        if (Checked) {
            dib.FillRoundRect({0, top, 16, top + 16}, 3, Accent);
            // The two strokes of the tick share the point (7, top + 11.5), so they meet without a
            // gap.
            dib.DrawLineAA(4.0f, float(top) + 8.5f, 7.0f, float(top) + 11.5f, 1.1f, White, 1.0f);
            dib.DrawLineAA(7.0f, float(top) + 11.5f, 12.5f, float(top) + 4.5f, 1.1f, White, 1.0f);
        } else {
            dib.FillRoundRect({0, top, 16, top + 16}, 3, Dim);
            // Covering all but the outer pixel leaves a thin Dim outline. The inside is flat
            // PanelBottom, not the panel's gradient.
            dib.FillRoundRect({1, top + 1, 15, top + 15}, 2, PanelBottom);
        }
        GRect box{24, 0, Width(), Height()};
        dib.DrawText(QuickFont(), Caption, box, tfVCenter | tfSingleLine, Text);
    }

protected:
    void Click() override {
        // Toggled before the base call, so an OnClick handler run from there sees the new value.
        // The position is not looked at: a click on the caption counts too.
        Checked = !Checked;
        Invalidate();
        TQuickGraphicControl::Click();
    }
};

// A line of text.
class TDemoLabel : public TQuickGraphicControl {
public:
    explicit TDemoLabel(TComponent* owner) : TQuickGraphicControl(owner) {
        // Paint draws letters and no background, so the panel must show through behind them.
        SetQuickFlags(QuickFlags() | qfTransparent);
        QuickFont().SetName("P_Small");
    }
    std::u16string Caption;
    // Changes to the caption go through here because assigning Caption alone asks for no repaint.
    void SetText(const std::u16string& text) {
        Caption = text;
        Invalidate();
    }
    void Paint() override {
        GRect box{0, 0, Width(), Height()};
        Target(*this).DrawText(QuickFont(), Caption, box, tfVCenter | tfSingleLine, Dim);
    }
};

// A round counter drawn translucent over what lies below it.
class TDemoBadge : public TQuickGraphicControl {
public:
    explicit TDemoBadge(TComponent* owner) : TQuickGraphicControl(owner) {
        SetQuickFlags(QuickFlags() | qfTransparent);
        QuickFont().SetName("P_SmallBold");
    }
    int Count = 0;
    void Paint() override {
        TDIB& dib = Target(*this);
        // The radius comes from the width alone, so the bounds should be square: 20 by 20 gives
        // radius 10 round the centre (9.5, 9.5).
        const float r = float(Width()) / 2.0f;
        dib.FillCircle(r - 0.5f, r - 0.5f, 0.0f, r, 0xFFE8603C, 1.0f);
        GRect box{0, 0, Width(), Height()};
        // Shows the last digit only, so 12 appears as 2; Count must not be negative for the
        // character to be a digit.
        dib.DrawText(QuickFont(), std::u16string(1, char16_t(u'0' + Count % 10)), box,
                     tfCenter | tfVCenter | tfSingleLine, White);
    }
};

// The form is the owner of every control it makes, while Panel is the parent of the others, which
// is what places them under the paint root. The members are plain pointers that this class does
// not delete.
class TDemoForm : public TForm {
public:
    TDemoForm() {
        SetBounds(300, 200, 280, 168);
        SetCaption(u"Toolkit demo");
        Panel = new TDemoPanel(this);
        Panel->SetBounds(0, 0, 280, 168);
        Panel->SetParent(this);
        Panel->SetPaintRoot(true);
        Field = new TDemoField(this);
        Field->SetBounds(10, 40, 180, 26);
        Field->SetParent(Panel);
        Send = new TDemoButton(this, u"Send", Accent, AccentDark);
        Send->SetBounds(200, 40, 70, 26);
        Send->SetParent(Panel);
        Check = new TDemoCheck(this, u"Send pan, volume and pitch");
        Check->SetBounds(10, 76, 220, 22);
        Check->SetParent(Panel);
        Status = new TDemoLabel(this);
        Status->SetBounds(10, 104, 220, 20);
        Status->SetText(u"Nothing sent yet");
        Status->SetParent(Panel);
        Badge = new TDemoBadge(this);
        Badge->SetBounds(250, 104, 20, 20);
        Badge->SetParent(Panel);
        // 192 of 255 is about three quarters opaque, applied to the badge as a whole although its
        // circle is drawn at full strength.
        Badge->SetPaintAlpha(192);
        Reset = new TDemoButton(this, u"Reset", 0xFF6A6E73, 0xFF53575C);
        Reset->SetBounds(200, 132, 70, 26);
        Reset->SetParent(Panel);
        // The handler captures the form and reads Field and Check at the moment of the click, so
        // text typed or a box ticked later shows only after the next click. Count is a bare field,
        // hence the explicit Invalidate.
        Send->OnClick = [this](TComponent&) {
            ++Badge->Count;
            Badge->Invalidate();
            Status->SetText(u"Sent \u201C" + Field->Text + u"\u201D" + (Check->Checked ? u" with pan and volume" : u""));
        };
    }
    TDemoPanel* Panel;
    TDemoField* Field;
    TDemoButton* Send;
    TDemoCheck* Check;
    TDemoLabel* Status;
    TDemoBadge* Badge;
    TDemoButton* Reset;
};

// A focusable push button that shows every state: lighter under the pointer, darker and its
// caption lower while pressed, grey when disabled, ringed when focused; its radius and ring
// follow the display's scale.
class TDemoStateButton : public TQuickCustomControl {
public:
    explicit TDemoStateButton(TComponent* owner) : TQuickCustomControl(owner) {
        SetTabStop(true);
        QuickFont().SetName("P_NormalBold");
    }
    void Paint() override {
        TDIB& dib = Target(*this);
        // The scale is cut to a whole number and kept at 1 or more: 1.5 gives 1, and 2 gives 2,
        // which doubles radius, ring and caption shift.
        const int32_t u = std::max(1, static_cast<int32_t>(Metrics().Scale));
        const bool down = (ControlState() & csLButtonDown) != 0;
        const bool enabled = Enabled();
        uint32_t face = Accent;
        // The order sets the priority: disabled wins over pressed, and pressed over hovered, since
        // the pointer is normally still over the button while it is held down.
        if (!enabled) face = 0xFF5A5E63;
        else if (down) face = AccentDark;
        else if (FHot) face = 0xFF5AA2EC;
        GRect body{0, 0, Width(), Height()};
        if (Focused()) {
            dib.FillRoundRect(body, 6 * u, White);
            // The face shrinks inside the white shape, which leaves the ring: at 72 by 26 and u =
            // 1, body becomes 2, 2, 70, 24.
            body = {2 * u, 2 * u, Width() - 2 * u, Height() - 2 * u};
        }
        dib.FillRoundRect(body, 5 * u, face);
        GRect box{body.Left, body.Top + (down ? u : 0), body.Right, body.Bottom + (down ? u : 0)};
        dib.DrawText(QuickFont(), u"Send", box, tfCenter | tfVCenter | tfSingleLine, enabled ? White : Dim);
    }

protected:
    void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override {
        TQuickCustomControl::MouseDown(b, s, x, y);
        Invalidate();
    }
    void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override {
        TQuickCustomControl::MouseUp(b, s, x, y);
        Invalidate();
    }
    void MouseEnter() override {
        FHot = true;
        Invalidate();
        TQuickCustomControl::MouseEnter();
    }
    void MouseLeave() override {
        FHot = false;
        Invalidate();
        TQuickCustomControl::MouseLeave();
    }
    void DoEnter() override {
        Invalidate();
        TQuickCustomControl::DoEnter();
    }
    void DoExit() override {
        Invalidate();
        TQuickCustomControl::DoExit();
    }

private:
    // Kept by MouseEnter and MouseLeave, as Paint has no other source for the hovered look.
    bool FHot = false;
};

class ToolkitDemo : public TToolkitTest {
protected:
    TTempFolder System{"toolkit-demo"};
    // Held by pointer so that the fonts can be set up after the base SetUp and released before the
    // base TearDown.
    std::unique_ptr<TFontSetup> Fonts;
    void SetUp() override {
        TToolkitTest::SetUp();
        Fonts = std::make_unique<TFontSetup>(System.Path());
    }
    void TearDown() override {
        Fonts.reset();
        TToolkitTest::TearDown();
    }
};

TEST_F(ToolkitDemo, AFormOfPlainControlsIsUsedAndDrawn) {
    TDemoForm form;
    form.Show();
    Ui.Settle();
    // Puts the focus somewhere known first, so that the later check proves the click moved it to
    // the field.
    form.Panel->SetFocus();
    EXPECT_FALSE(form.Field->Focused());

    Ui.Click(*form.Field);
    EXPECT_TRUE(form.Field->Focused());
    Ui.Type(u"Filter sweeps");
    Ui.Type(u"\b");
    Ui.Type(u"s!");
    EXPECT_EQ(form.Field->Text, u"Filter sweeps!");
    // The box has to be ticked before Send is clicked, because the status text is composed during
    // that click.
    Ui.Click(*form.Check);
    EXPECT_TRUE(form.Check->Checked);
    Ui.Click(*form.Send);
    EXPECT_EQ(form.Badge->Count, 1);
    EXPECT_EQ(form.Status->Caption, u"Sent \u201CFilter sweeps!\u201D with pan and volume");
    // The Reset button goes to its disabled look over a second of frames.
    form.Reset->SetEnabled(false);
    form.Reset->SetFadedLook(true);
    // Moves the virtual clock, not real time, so the fade has ended at alpha 100 before the image
    // is taken.
    Ui.Advance(1000);
    EXPECT_EQ(form.Reset->PaintAlpha(), 100);

    // Only the root's window was painted: its children are painted through it.
    EXPECT_TRUE(WindowManager().PaintedByParent(form.Field->HandleIfAllocated()));
    EXPECT_TRUE(MatchesGolden(ImageOf(form), "toolkit-demo"));
    form.Hide();
}

TEST_F(ToolkitDemo, AButtonsStatesAtBothScales) {
    const TDIB sheet = StateSheet(Ui, {72, 26}, [](TControlTree& tree, TWinControl& panel) -> TControl& {
        // StateSheet moves the control to its own margin of 8, so only the size counts here. Cells
        // are 2 * (72 + 16) = 176 wide, which makes a sheet of 880 by 126.
        return tree.Add<TDemoStateButton>(panel, u"Send", {0, 0, 72, 26});
    });
    EXPECT_TRUE(MatchesGolden(sheet, "toolkit-demo-button-states"));
}

} // namespace
} // namespace quillon::test
