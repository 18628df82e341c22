// What the editor's handlers do, as the MIDI engine offers it.
//
// The editor's controls call these when the user (or a notifying setter of TEditorView)
// changes them; the engine implements them. Values are the controls' values after the
// change. Called on the user-interface thread only, like the view.
#pragma once

#include <cstdint>
#include <string>

namespace quillon::editor {

enum class TOptionBox { SendPanVolPitch, MapColorToChannel };
enum class TMouseButton { Left, Right, Middle };

class TEditorActions {
public:
    virtual ~TEditorActions() = default;

    virtual void ChannelChanged(int32_t selectorValue) = 0; // 1-16
    virtual void ChannelReleased() = 0;
    virtual void PortChanged(int32_t selectorValue) = 0;
    // Release of the port or either bank selector.
    virtual void BankOrPortReleased(int32_t bankMSB, int32_t bankLSB) = 0;
    virtual void OptionBoxClicked(TOptionBox source, bool sendPanVolPitch,
                                  bool mapColorToChannel) = 0;
    virtual void ResetClicked() = 0;
    virtual void DeactivateAllClicked() = 0;
    virtual void PatchChanged(int32_t value) = 0;
    virtual void KnobChanged(int slot, int32_t value) = 0;
    virtual void LabelMouseDown(int slot, TMouseButton button) = 0;
    virtual void PageChanged(int32_t index) = 0;
    // A rename of the shown page was accepted; answers the name the entry takes (the
    // engine keeps it as that page's name).
    virtual std::u16string PageRenameAccepted(int32_t index, const std::u16string& text) = 0;
};

} // namespace quillon::editor
