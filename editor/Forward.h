// Forward declarations of the editor layer.
#pragma once

namespace quillon::editor {
class TParamMenuHost;
struct THostMenuEntry;
struct TKnobSlot;
struct TLayoutEntry;
class TPlainEditorView;
class TSynthEditorForm;
class TSynthResModule;
} // namespace quillon::editor
