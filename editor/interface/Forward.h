// Forward declarations of the editor's interfaces (what the engine sees of the editor).
#pragma once

namespace quillon::editor {
struct TCtrlDialogFields;
struct TKnobLook;
class TEditorView;
class TEditorActions;
} // namespace quillon::editor
