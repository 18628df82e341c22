// A small form of plain framework controls, used the way a user would: click into the text
// field, type, press the button, watch the form change. The composed screen image is checked
// pixel for pixel against an image drawn independently with plain fills.
#include <gtest/gtest.h>

#include "platform/window/Form.h"
#include "tests/platform/window/FrameworkFixture.h"
#include "tests/platform/window/PlainControls.h"

namespace quillon::test {
namespace {

using namespace platform;

constexpr TColor Background = TColor{0x3B3731};
constexpr TColor Lit = TColor{0x40C0F0};

// The demo: a 240 x 120 form at (300, 200) with a text field, a button that lights the
// indicator strip below them, and a windowed panel with a box in it.
class TDemoForm : public TForm {
public:
    TDemoForm() {
        SetBounds(300, 200, 240, 120);
        SetColor(Background);
        SetCaption(u"Demo");
        Edit = new TPlainEdit(this);
        Edit->SetBounds(10, 10, 150, 24);
        Edit->SetParent(this);
        Button = new TPlainButton(this);
        Button->SetBounds(170, 10, 60, 24);
        Button->SetParent(this);
        Indicator = new TPlainBox(this);
        Indicator->SetBounds(10, 44, 220, 20);
        Indicator->SetColor(TColor{0x202020});
        Indicator->SetParent(this);
        Panel = new TPlainPanel(this);
        Panel->SetBounds(10, 74, 220, 36);
        Panel->SetColor(TColor{0x605850});
        Panel->SetParent(this);
        Dot = new TPlainBox(this);
        Dot->SetBounds(4, 4, 28, 28);
        Dot->SetColor(clWhite);
        Dot->SetParent(Panel);
        Button->OnClick = [this](TComponent&) {
            Indicator->SetColor(Lit);
            Dot->SetLeft(Dot->Left() + 40 * static_cast<int32_t>(Edit->Text.size()));
        };
    }
    TPlainEdit* Edit;
    TPlainButton* Button;
    TPlainBox* Indicator;
    TPlainPanel* Panel;
    TPlainBox* Dot;
};

// What the screen should show, drawn from the layout alone.
TPixelImage Expected(bool focused, size_t typed, bool lit, bool pressed, int32_t dotLeft) {
    TPixelImage image(240, 120);
    const TPixelBuffer b = image.Buffer();
    b.Fill({0, 0, 240, 120}, Background);
    // The text field: white, a one-pixel frame, a bar per character.
    b.Fill({10, 10, 160, 34}, clWhite);
    const TColor frame = focused ? clBlue : clGray;
    b.Fill({10, 10, 160, 11}, frame);
    b.Fill({10, 33, 160, 34}, frame);
    b.Fill({10, 10, 11, 34}, frame);
    b.Fill({159, 10, 160, 34}, frame);
    for (size_t i = 0; i < typed; ++i) {
        const int32_t x = 10 + 3 + int32_t(i) * 4;
        b.Fill({x, 13, x + 3, 31}, TColor{0x202020});
    }
    b.Fill({170, 10, 230, 34}, pressed ? TColor{0x205020} : TColor{0x40A040});
    b.Fill({10, 44, 230, 64}, lit ? Lit : TColor{0x202020});
    b.Fill({10, 74, 230, 110}, TColor{0x605850});
    b.Fill({10 + dotLeft, 78, 10 + dotLeft + 28, 106}, clWhite);
    return image;
}

class TFrameworkDemo : public TFrameworkTest {};

TEST_F(TFrameworkDemo, ClickTypeAndPressTheButton) {
    TDemoForm form;
    form.Show();
    Ui.Settle();
    // Shown: the text field has the focus (first in tab order).
    EXPECT_EQ(Ui.Image(form), Expected(true, 0, false, false, 4));
    // Somewhere else first, then back into the field, and type.
    Ui.Click(form, {200, 5});
    Ui.Click(*form.Edit, {30, 12});
    Ui.Type(u"abc");
    EXPECT_EQ(form.Edit->Text, u"abc");
    EXPECT_EQ(Ui.Image(form), Expected(true, 3, false, false, 4));
    // Press the button: it shows pressed while held.
    Ui.MoveTo(*form.Button);
    Ui.Press();
    EXPECT_EQ(Ui.Image(form), Expected(true, 3, false, true, 4));
    Ui.Release();
    // The click lit the indicator and moved the dot inside the panel by 3 x 40 pixels.
    EXPECT_EQ(Ui.Image(form), Expected(true, 3, true, false, 124));
    EXPECT_EQ(Ui.Pixel(*form.Dot, {0, 0}), Px(clWhite));
    EXPECT_EQ(Ui.ScreenImage({300, 200, 540, 320}), Ui.Image(form));
    // Pressing the button took no focus from the field (it is windowless), and Tab takes it
    // nowhere else (the field is the only control that can have it).
    Ui.Key(VK_TAB);
    EXPECT_TRUE(form.Edit->Focused());
    // Every change was painted in one pass over the form's surface, and nothing painted in
    // vain: the last present held the dot's old and new place only.
    TRegion last(TRect{14, 78, 42, 106});
    last.Union(TRect{134, 78, 162, 106});
    last.Union(TRect{10, 44, 230, 64});
    last.Union(TRect{170, 10, 230, 34});
    EXPECT_EQ(Headless().Surface(WindowManager().Surface(form.Handle()))->LastPresented, last);
}

} // namespace
} // namespace quillon::test
