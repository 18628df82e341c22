// Forward declarations of the editor layer.
#pragma once

namespace quillon::editor {
struct TKnobLook;
class TEditorView;
class TEditorActions;
class TPlainEditorView;
class TSynthResModule;
} // namespace quillon::editor
