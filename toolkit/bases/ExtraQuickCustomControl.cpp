/*
 * Links a control's drop handler to the window manager's file dropping. The handler may be set
 * before or after the window exists, since both SetOnDropFiles and WindowCreated register it.
 * WndProc then turns WM_DROPFILES into one synchronous handler call.
 */
#include "toolkit/bases/ExtraQuickCustomControl.h"

#include "platform/window/WindowManager.h"

namespace quillon::toolkit::gfx {

using namespace platform;

TExtraQuickCustomControl::TExtraQuickCustomControl(TComponent* owner) : TQuickCustomControl(owner) {}

void TExtraQuickCustomControl::SetOnDropFiles(TOnDropFilesEvent handler) {
    FOnDropFiles = std::move(handler);
    AcceptFiles();
}

void TExtraQuickCustomControl::AcceptFiles() {
    // An empty handler passes false, which turns acceptance off again. Without a window nothing
    // happens until WindowCreated.
    if (HandleAllocated()) WindowManager().DragAcceptFiles(HandleIfAllocated(), FOnDropFiles != nullptr);
}

void TExtraQuickCustomControl::WindowCreated() {
    TQuickCustomControl::WindowCreated();
    if (FOnDropFiles) AcceptFiles();
}

void TExtraQuickCustomControl::WndProc(TMessage& m) {
    if (m.Msg != WM_DROPFILES) {
        TQuickCustomControl::WndProc(m);
        return;
    }
    const intptr_t drop = static_cast<intptr_t>(m.WParam);
    // The drop is finished however the handler ends; an exception it throws goes on.
    struct TFinish {
        intptr_t Drop;
        // Runs after the queries and the handler call below, so the drop stays open while they use
        // it.
        ~TFinish() { WindowManager().DragFinish(Drop); }
    } finish{drop};
    m.Result = 0;
    const uint32_t count = WindowManager().DragQueryFileCount(drop);
    if (count > 0 && FOnDropFiles) {
        TStringList files;
        for (uint32_t i = 0; i < count; ++i) {
            std::u16string name = WindowManager().DragQueryFile(drop, i);
            // A name of 300 UTF-16 units keeps its first 259.
            if (name.size() > MaxDroppedName) name.resize(MaxDroppedName);
            files.Add(std::move(name));
        }
        const platform::TPoint at = WindowManager().DragQueryPoint(drop);
        // A copy: the handler may replace itself.
        const TOnDropFilesEvent handler = FOnDropFiles;
        handler(*this, files, at);
    }
}

} // namespace quillon::toolkit::gfx
