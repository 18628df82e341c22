// TQuickEdit: the single-line text edit of dialogs, a TQuickCustomMemo whose Options start
// as [qmSingleLine] (the memo's own default as well, kept here so that a form file naming
// the edit class reads as meant). Owned by its owner component. User-interface thread only.
#pragma once

#include "toolkit/windows/edits/QuickCustomMemo.h"

namespace quillon::toolkit::windows {

class TQuickEdit : public TQuickCustomMemo {
public:
    explicit TQuickEdit(platform::TComponent* owner = nullptr) : TQuickCustomMemo(owner) { SetOptions(qmSingleLine); }
};

} // namespace quillon::toolkit::windows
