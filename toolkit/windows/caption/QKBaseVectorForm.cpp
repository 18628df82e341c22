#include "toolkit/windows/caption/QKBaseVectorForm.h"

#include <algorithm>
#include <vector>

#include "platform/window/Messages.h"
#include "toolkit/windows/caption/NewCaption.h"

namespace quillon::toolkit::windows {

using namespace platform;

namespace {

// The window commands the caption buttons send (the window system's values, and the
// toolkit's own collapse to the caption).
constexpr uintptr_t ScMinimize = 0xF020;
constexpr uintptr_t ScMaximize = 0xF030;
constexpr uintptr_t ScRestore = 0xF120;
constexpr uintptr_t ScCaptionize = 0xF1F0;

} // namespace

TQKBaseVectorForm::TQKBaseVectorForm(TComponent* owner) : TVectorForm(owner) {
    SetBorderStyle(bsNone);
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
}

TQKBaseVectorForm::~TQKBaseVectorForm() { FNewCaption.reset(); }

void TQKBaseVectorForm::WndProc(TMessage& m) {
    if (m.Msg == WM_SYSCOMMAND) {
        switch (m.WParam & 0xFFF0) {
        case ScMaximize: SetMaximized(true); m.Result = 0; return;
        case ScRestore:
            if (WindowState() == wsMinimized) SetWindowState(wsNormal);
            SetMaximized(false);
            m.Result = 0;
            return;
        case ScMinimize: SetWindowState(wsMinimized); m.Result = 0; return;
        case ScCaptionize: SetCaptionized(!Captionized()); m.Result = 0; return;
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
