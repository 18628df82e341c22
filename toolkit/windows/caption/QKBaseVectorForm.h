// TQKBaseVectorForm: the ready-made vector form the plugin's dialogs are built on: borderless,
// colour 3880753, with a sober caption bar NewCaption and its caption buttons, and a bottom
// row of controls laid out by their tags.
//
// NewCaption: 26 pixels high, CS_Sober, active and inactive colour 3880753, text colours
// 13881289 and 9670537, TextLeft 4, TextRightGap 18, padding 1, 1, 1, 2. It holds five
// 21 x 21 TSysBtn buttons (FS_SoberOutlineTransparent, BC_Bean corners, FX_Blend on hover, hot
// margins; glyphs are characters of the font "P_KVGlyphs"), aligned with margins of 1 inside
// the padding:
//   button          side    glyph  command       hint                   shown at first
//   MenuBtn         left    -      (menu)        "|Options"             no
//   CloseBtn        right   m      scClose       "|^^Escape^Close"      yes
//   MaxBtn          right   o      scMaximize    "|Maximize / restore"  no
//   MinBtn          right   n      scMinimize    "|Minimize"            no
//   CaptionizeBtn   right   q      scCaptionize  "|Captionize"          no
// right to left in that order. MenuBtn (colour 3643135) shows a drop-down arrow and opens its
// DropDownMenu below itself on a left click.
//
// Window commands (WM_SYSCOMMAND, as the caption buttons send them): SC_MAXIMIZE and
// SC_RESTORE set Maximized, SC_MINIMIZE minimises, SC_CAPTIONIZE collapses the form to its
// caption and back.
//
// The bottom row. Custom-aligned controls (alCustom) whose tag lies in BottomRowFirstTag()
// .. 130 are laid out after every other alignment, in the order of their tags (equal tags in
// design order), in the area that remains: each at the top of that area raised by the
// metrics' LineWidth; a tag up to 100 at the left end, which then moves right by the control's
// width; a tag above 100 at the right end, which then shrinks by the control's width plus its
// left margin. The base form's row starts at tag 100; a dialog may start it lower.
//
// Owned by its owner component. User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/windows/forms/VectorForm.h"

namespace quillon::toolkit::windows {

class TNewCaption;

} // namespace quillon::toolkit::windows

namespace quillon::toolkit::controls {
class TSysBtn;
}

namespace quillon::toolkit::windows {

class TQKBaseVectorForm : public TVectorForm {
public:
    static constexpr int32_t FormColour = 3880753;
    static constexpr int32_t BottomRowLastTag = 130;

    explicit TQKBaseVectorForm(platform::TComponent* owner = nullptr);
    ~TQKBaseVectorForm() override;

    TNewCaption& NewCaption() const { return *FNewCaption; }
    controls::TSysBtn& MenuBtn() const { return *FMenuBtn; }
    controls::TSysBtn& CloseBtn() const { return *FCloseBtn; }
    controls::TSysBtn& MaxBtn() const { return *FMaxBtn; }
    controls::TSysBtn& MinBtn() const { return *FMinBtn; }
    controls::TSysBtn& CaptionizeBtn() const { return *FCaptionizeBtn; }

    void WndProc(platform::TMessage& message) override;

protected:
    void AlignControls(platform::TControl* control, platform::TRect& rect) override;
    // The first tag of the bottom row.
    virtual int32_t BottomRowFirstTag() const { return 100; }

private:
    void AlignBottomRow(platform::TRect rect);
    std::unique_ptr<controls::TSysBtn> MakeButton(const char16_t* name, platform::TAlign side, int32_t left,
                                                  const char16_t* hint);

    // Made with the form as their owner, freed first by the form's destructor.
    std::unique_ptr<TNewCaption> FNewCaption;
    std::unique_ptr<controls::TSysBtn> FMenuBtn;
    std::unique_ptr<controls::TSysBtn> FCloseBtn;
    std::unique_ptr<controls::TSysBtn> FMaxBtn;
    std::unique_ptr<controls::TSysBtn> FMinBtn;
    std::unique_ptr<controls::TSysBtn> FCaptionizeBtn;
};

} // namespace quillon::toolkit::windows
