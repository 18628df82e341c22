// TSysBtn: a momentary button that performs a window command on its owner form before its
// OnClick: minimise, maximise or restore, collapse to the caption and back, context help,
// close, or the modal result OK (SysCommands.h says how the form hears them).
//
//   command        click                                   also
//   scSystemMenu   nothing                                 a double click closes the form
//   scMinimize     SC_MINIMIZE to the form
//   scMaximize     SC_MAXIMIZE, or SC_RESTORE when maximised  hover re-read after the release
//   scCaptionize   SC_CAPTIONIZE                           a right release: SC_CAPTIONIZE
//                                                          without animation; hover re-read
//   scHelp         SC_CONTEXTHELP posted to the form
//   scClose        the form's Close
//   scModalOk      the form's ModalResult := mrOk
//
// Owned by its owner component; user-interface thread only.
#pragma once

#include "toolkit/controls/buttons/QuickBtn.h"

namespace quillon::platform {
class TForm;
}

namespace quillon::toolkit::controls {

class TSysBtn : public TQuickBtn {
public:
    explicit TSysBtn(platform::TComponent* owner = nullptr);

    TSysCommand SysCommand() const { return FSysCommand; }
    void SetSysCommand(TSysCommand value);
    // The form the commands act on: the owner when it is a form, else the parent form.
    platform::TForm* OwnerForm() const;
    // Performs the command on the owner form (the click's first step).
    void PerformCommand();

    void Click() override;

protected:
    void DblClick() override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;

private:
    void RereadHover();

    TSysCommand FSysCommand = scSystemMenu;
};

} // namespace quillon::toolkit::controls
