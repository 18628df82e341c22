#include "toolkit/windows/caption/QKBaseVectorForm.h"

#include <algorithm>
#include <vector>

#include "platform/window/Messages.h"
#include "toolkit/controls/buttons/SysBtn.h"
#include "toolkit/controls/buttons/SysCommands.h"
#include "toolkit/windows/caption/NewCaption.h"

namespace quillon::toolkit::windows {

using namespace platform;

using namespace controls;

TQKBaseVectorForm::TQKBaseVectorForm(TComponent* owner) : TVectorForm(owner) {
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetColor(TColor{FormColour});
    FNewCaption = std::make_unique<TNewCaption>(this);
    TNewCaption& bar = *FNewCaption;
    bar.SetName(u"NewCaption");
    bar.SetParent(this);
    bar.SetHeight(26);
    bar.SetStyle(CS_Sober);
    bar.SetActiveColor(TColor{FormColour});
    bar.SetInactiveColor(TColor{FormColour});
    bar.SetTextActiveColor(TColor{13881289});
    bar.SetTextInactiveColor(TColor{9670537});
    bar.SetTextLeft(4);
    bar.SetTextRightGap(18);
    bar.Padding().SetBounds(1, 1, 1, 2);

    // Right-aligned controls keep their order by their right edges, and a hidden one keeps
    // its design place: left of anything on the bar, in the order Close, Max, Min, Captionize
    // from the right. Shown in that order (as a form file shows them, all at once), each
    // takes its place there; one shown later goes left of those already shown.
    FMenuBtn = MakeButton(u"MenuBtn", alLeft, 0, u"|Options");
    FMenuBtn->SetColor(TColor{3643135});
    FMenuBtn->SetOptions(FMenuBtn->Options() | tbDownArrow);
    FMenuBtn->SetPopupAlign(Popup_Bottom);
    FMenuBtn->SetPopupButton(mbLeft);
    FCloseBtn = MakeButton(u"CloseBtn", alRight, 0, u"|^^Escape^Close");
    FCloseBtn->SetCaption(u"m");
    FCloseBtn->SetSysCommand(scClose);
    FCloseBtn->SetVisible(true);
    FMaxBtn = MakeButton(u"MaxBtn", alRight, -30, u"|Maximize / restore");
    FMaxBtn->SetCaption(u"o");
    FMaxBtn->SetSysCommand(scMaximize);
    FMinBtn = MakeButton(u"MinBtn", alRight, -60, u"|Minimize");
    FMinBtn->SetCaption(u"n");
    FMinBtn->SetSysCommand(scMinimize);
    FCaptionizeBtn = MakeButton(u"CaptionizeBtn", alRight, -90, u"|Captionize");
    FCaptionizeBtn->SetCaption(u"q");
    FCaptionizeBtn->SetSysCommand(scCaptionize);
}

std::unique_ptr<TSysBtn> TQKBaseVectorForm::MakeButton(const char16_t* name, TAlign side, int32_t left,
                                                       const char16_t* hint) {
    auto button = std::make_unique<TSysBtn>(this);
    button->SetName(name);
    button->SetVisible(false);
    button->SetParent(FNewCaption.get());
    button->SetBounds(left, 2, 21, 21);
    button->Margins().SetBounds(1, 1, 1, 1);
    button->SetAlignWithMargins(true);
    button->SetAlign(side);
    button->SetStyle(FS_SoberOutlineTransparent);
    button->SetAllCorners(BC_Bean);
    button->SetFXType(FX_Blend);
    button->SetFXWhen(FX_OnOver);
    button->SetHotMargins(true);
    button->QuickFont().SetName("P_KVGlyphs");
    button->SetHint(hint);
    button->SetShowHint(true);
    return button;
}

TQKBaseVectorForm::~TQKBaseVectorForm() {
    // The buttons before the bar they sit on, the bar before the form's own parts go.
    FCaptionizeBtn.reset();
    FMinBtn.reset();
    FMaxBtn.reset();
    FCloseBtn.reset();
    FMenuBtn.reset();
    FNewCaption.reset();
}

void TQKBaseVectorForm::WndProc(TMessage& m) {
    if (m.Msg == WM_SYSCOMMAND) {
        switch (m.WParam & 0xFFF0) {
        case SC_MAXIMIZE: SetMaximized(true); m.Result = 0; return;
        case SC_RESTORE:
            if (WindowState() == wsMinimized) SetWindowState(wsNormal);
            SetMaximized(false);
            m.Result = 0;
            return;
        case SC_MINIMIZE: SetWindowState(wsMinimized); m.Result = 0; return;
        case SC_CAPTIONIZE: SetCaptionized(!Captionized()); m.Result = 0; return;
        default: break;
        }
    }
    TVectorForm::WndProc(m);
}

// The bottom row.

void TQKBaseVectorForm::AlignControls(TControl* control, TRect& rect) {
    TVectorForm::AlignControls(control, rect);
    AlignBottomRow(rect);
}

void TQKBaseVectorForm::AlignBottomRow(TRect rect) {
    std::vector<TControl*> row;
    for (int32_t i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->Align() == alCustom && c->Visible() && c->Tag() >= BottomRowFirstTag() && c->Tag() <= BottomRowLastTag)
            row.push_back(c);
    }
    // Windowless controls come before windowed ones in the list: design order is the order of
    // making, which the component list keeps.
    auto designIndex = [this](const TControl* c) {
        for (int32_t i = 0; i < ComponentCount(); ++i)
            if (Components(i) == c) return i;
        return ComponentCount();
    };
    std::stable_sort(row.begin(), row.end(), [&](const TControl* a, const TControl* b) {
        if (a->Tag() != b->Tag()) return a->Tag() < b->Tag();
        return designIndex(a) < designIndex(b);
    });
    const int32_t top = rect.Top - Metrics().LineWidth;
    for (TControl* c : row) {
        if (c->Tag() > 100) {
            c->SetBounds(rect.Right - c->Width(), top, c->Width(), c->Height());
            rect.Right -= c->Width() + c->Margins().Left();
        } else {
            c->SetBounds(rect.Left, top, c->Width(), c->Height());
            rect.Left += c->Width();
        }
    }
}

} // namespace quillon::toolkit::windows
