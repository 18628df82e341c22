// Forward declarations of the editor layer.
#pragma once

namespace quillon::editor {
class TPlainEditorView;
class TSynthResModule;
} // namespace quillon::editor
