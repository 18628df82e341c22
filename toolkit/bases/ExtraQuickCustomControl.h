// TExtraQuickCustomControl: a TQuickCustomControl that takes files dropped on it and can be
// transparent.
//
// While OnDropFiles is assigned (SetOnDropFiles) and the window exists, the window accepts
// dropped files. A drop calls OnDropFiles once with the names (each cut to 259 characters) and
// the drop point in client coordinates; the drop is always finished, handler or not, and
// also when the handler throws (the exception goes on to the caller).
// Transparent is the view of qfTransparent (the control does not cover what lies below it).
//
// Owned by its owner component. User-interface thread only.
#pragma once

#include <functional>

#include "platform/system/StringList.h"
#include "toolkit/bases/QuickCustomControl.h"

namespace quillon::toolkit::gfx {

using TOnDropFilesEvent =
    std::function<void(platform::TComponent& sender, const platform::TStringList& files, platform::TPoint clientPos)>;

class TExtraQuickCustomControl : public TQuickCustomControl {
public:
    explicit TExtraQuickCustomControl(platform::TComponent* owner = nullptr);

    const TOnDropFilesEvent& OnDropFiles() const { return FOnDropFiles; }
    void SetOnDropFiles(TOnDropFilesEvent handler);

    bool Transparent() const { return HasQuickFlag(qfTransparent); }
    void SetTransparent(bool on) { SetQuickFlag(qfTransparent, on); }

    void WndProc(platform::TMessage& message) override;

    // The longest file name a drop passes on.
    static constexpr size_t MaxDroppedName = 259;

protected:
    void WindowCreated() override;

private:
    void AcceptFiles();

    TOnDropFilesEvent FOnDropFiles;
};

} // namespace quillon::toolkit::gfx
