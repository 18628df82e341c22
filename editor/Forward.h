// Forward declarations of the editor layer.
#pragma once

namespace quillon::editor {
struct TKnobSlot;
class TPlainEditorView;
class TSynthResModule;
} // namespace quillon::editor
