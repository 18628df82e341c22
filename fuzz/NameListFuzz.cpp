// Fuzzes the name list reader: any bytes give lines without a line-break character in
// them, and each line makes a patch selector entry.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editor/PlainEditorView.h"
#include "engine/NameList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quillon::engine::TNameList list;
    if (!list.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
    if (list.Lines().size() > size) std::abort();
    for (size_t i = 0; i < list.Lines().size(); ++i) {
        const std::u16string& line = list.Lines()[i];
        if (line.find_first_of(u"\r\n") != std::u16string::npos) std::abort();
        if (quillon::editor::ComposePatchEntry(static_cast<int>(i), line).size() < line.size()) std::abort();
    }
    return 0;
}
