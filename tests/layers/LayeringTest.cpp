// The layering check: every #include "folder/..." of the tree points to the folder itself
// or to a folder it may depend on, as the README's layer table says. A folder that
// includes one above it (or beside it) fails here with the file and line.
//
// The table mirrors the CMake link dependencies; the build enforces the same from the
// other side, since a library's headers are found only through the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace quillon::test {
namespace {

namespace fs = std::filesystem;

// The layers, lowest first, each with the layers it builds on directly; a layer may include
// itself and everything below what it builds on. The binary interface header is the one part
// of the plugin folder that the host side shares.
struct TLayer {
    std::string Folder;
    std::vector<std::string> BuildsOn;
};

const std::vector<TLayer>& Layers() {
    static const std::vector<TLayer> layers = {
        {"platform/system", {}},
        {"platform/window", {"platform/system"}},
        {"platform/headless", {"platform/window"}},
        {"platform/x11", {"platform/window"}},
        {"model", {"platform/system"}},
        {"toolkit/gfx", {"platform/window"}},
        {"toolkit/runtime", {"toolkit/gfx"}},
        {"toolkit/bases", {"toolkit/runtime"}},
        {"toolkit/controls", {"toolkit/bases"}},
        {"toolkit/windows", {"toolkit/controls"}},
        {"editor/interface", {}},
        {"editor", {"editor/interface", "toolkit/windows"}},
        {"engine", {"editor/interface", "model"}},
        {"plugin/HostInterface.h", {}},
        {"plugin", {"plugin/HostInterface.h", "engine", "editor", "platform/headless"}},
        {"host", {"plugin/HostInterface.h", "model"}},
        {"tools", {"host", "toolkit/gfx"}},
    };
    return layers;
}

// Each layer and what it may include besides itself: the closure of what it builds on. A
// layer builds only on layers listed before it, so the order above is the build order.
const std::map<std::string, std::set<std::string>>& AllowedIncludes() {
    static const std::map<std::string, std::set<std::string>> table = [] {
        std::map<std::string, std::set<std::string>> t;
        for (const TLayer& layer : Layers()) {
            std::set<std::string>& allowed = t[layer.Folder];
            for (const std::string& below : layer.BuildsOn) {
                allowed.insert(below);
                allowed.insert(t.at(below).begin(), t.at(below).end());
            }
        }
        return t;
    }();
    return table;
}

// The layer a path in the tree belongs to: the longest layer folder it lies in, or the
// binary interface header itself.
std::string LayerOf(const std::string& path) {
    std::string best;
    for (const auto& [layer, allowed] : AllowedIncludes())
        if ((path == layer || path.starts_with(layer + "/")) && layer.size() > best.size()) best = layer;
    return best;
}

struct TInclude {
    std::string File;
    int Line;
    std::string Target;
};

std::vector<TInclude> QuotedIncludes(const fs::path& root, const std::string& folder) {
    std::vector<TInclude> includes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const size_t hash = line.find_first_not_of(" \t");
            if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) continue;
            const size_t open = line.find('"', hash);
            const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
            if (close == std::string::npos) continue;
            includes.push_back({fs::relative(entry.path(), root).generic_string(), number,
                                line.substr(open + 1, close - open - 1)});
        }
    }
    return includes;
}

TEST(Layers, EveryIncludePointsDown) {
    const fs::path root = QUILLON_SOURCE_DIR;
    std::vector<std::string> faults;
    size_t checked = 0;
    for (const auto& [layer, allowed] : AllowedIncludes()) {
        if (layer.ends_with(".h")) continue;
        EXPECT_TRUE(fs::is_directory(root / layer)) << layer << ": a layer of the table is missing";
        if (!fs::exists(root / layer)) continue;
        for (const TInclude& inc : QuotedIncludes(root, layer)) {
            if (LayerOf(inc.File) != layer) continue; // a file of a nested layer is checked there
            ++checked;
            const std::string target = LayerOf(inc.Target);
            if (target.empty()) {
                faults.push_back(inc.File + ":" + std::to_string(inc.Line) + ": includes \"" + inc.Target +
                                 "\", which is in no layer");
                continue;
            }
            if (target != layer && !allowed.count(target))
                faults.push_back(inc.File + ":" + std::to_string(inc.Line) + ": " + layer + " includes \"" +
                                 inc.Target + "\" of " + target + ", which is not below it");
        }
    }
    EXPECT_GT(checked, 100u) << "the check found almost no includes: is QUILLON_SOURCE_DIR right?";
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

TEST(Layers, TheOrderRefusesUpwardAndSidewaysIncludes) {
    // (including layer, included file, allowed)
    const struct {
        const char* From;
        const char* Target;
        bool Allowed;
    } cases[] = {
        {"engine", "plugin/TestPlug.h", false},
        {"engine", "plugin/HostInterface.h", false},
        {"engine", "editor/PlainEditorView.h", false},
        {"engine", "platform/system/File.h", true},
        {"engine", "platform/window/Form.h", false},
        {"model", "platform/window/Control.h", false},
        {"host", "engine/MidiEngine.h", false},
        {"host", "plugin/TestPlug.h", false},
        {"host", "plugin/HostInterface.h", true},
        {"host", "platform/window/WindowManager.h", false},
        {"host", "platform/headless/HeadlessBackend.h", false},
        {"platform/system", "platform/window/Rect.h", false},
        {"platform/window", "platform/headless/HeadlessBackend.h", false},
        {"toolkit/gfx", "toolkit/runtime/DispMetrics.h", false},
        {"toolkit/gfx", "platform/window/Rect.h", true},
        {"toolkit/gfx", "platform/headless/HeadlessBackend.h", false},
        {"toolkit/runtime", "toolkit/gfx/vector/VectorRenderer.h", true},
        {"toolkit/runtime", "toolkit/bases/QuickPaint.h", false},
        {"toolkit/bases", "toolkit/controls/Forward.h", false},
        {"toolkit/controls", "toolkit/windows/Forward.h", false},
        {"toolkit/windows", "toolkit/bases/QuickPaint.h", true},
        {"editor", "platform/headless/HeadlessBackend.h", false},
        {"plugin", "platform/headless/HeadlessBackend.h", true},
        {"toolkit/bases", "platform/x11/X11Backend.h", false},
        {"editor", "platform/x11/X11Backend.h", false},
        {"platform/headless", "platform/x11/X11Backend.h", false},
        {"plugin", "toolkit/gfx/text/QuickFont.h", true},
    };
    const auto& table = AllowedIncludes();
    EXPECT_EQ(LayerOf("toolkit/gfx/text/QuickFont.h"), "toolkit/gfx");
    EXPECT_EQ(LayerOf("editor/interface/EditorView.h"), "editor/interface");
    EXPECT_EQ(LayerOf("editor/PlainEditorView.h"), "editor");
    EXPECT_EQ(LayerOf("plugin/HostInterface.h"), "plugin/HostInterface.h");
    for (const auto& c : cases)
        EXPECT_EQ(table.at(c.From).count(LayerOf(c.Target)) == 1, c.Allowed) << c.From << " -> " << c.Target;
}

TEST(Layers, EachLayerBuildsOnlyOnLayersBeforeIt) {
    std::set<std::string> seen;
    for (const TLayer& layer : Layers()) {
        for (const std::string& below : layer.BuildsOn)
            EXPECT_TRUE(seen.count(below)) << layer.Folder << " builds on " << below << ", listed after it";
        seen.insert(layer.Folder);
    }
}

// A layer's Forward.h is true and whole: it declares every class and struct that the layer's
// headers define at namespace level, each once and with the keyword of its definition.
TEST(Layers, EachForwardHeaderDeclaresWhatItsLayerDefines) {
    const fs::path root = QUILLON_SOURCE_DIR;
    const std::regex definition(R"(^(class|struct) (T[A-Za-z0-9_]+)( final)? *[:{])");
    const std::regex declaration(R"(^(class|struct) (T[A-Za-z0-9_]+);)");
    for (const char* layer : {"platform/system", "platform/window", "platform/headless", "platform/x11", "toolkit/gfx",
                              "toolkit/runtime", "toolkit/bases", "toolkit/controls", "toolkit/windows"}) {
        std::map<std::string, std::string> defined, declared;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / layer)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
            const bool forward = entry.path().filename() == "Forward.h" && entry.path().parent_path() == root / layer;
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                std::smatch m;
                if (forward && std::regex_search(line, m, declaration)) {
                    EXPECT_TRUE(declared.emplace(m[2], m[1]).second) << layer << "/Forward.h declares " << m[2] << " twice";
                } else if (!forward && std::regex_search(line, m, definition)) {
                    defined.emplace(m[2], m[1]);
                }
            }
        }
        for (const auto& [name, keyword] : declared) {
            const auto it = defined.find(name);
            if (it == defined.end())
                ADD_FAILURE() << layer << "/Forward.h declares " << name << ", which the layer does not define";
            else
                EXPECT_EQ(keyword, it->second) << layer << "/Forward.h declares " << name << " with another keyword";
        }
        for (const auto& [name, keyword] : defined)
            EXPECT_TRUE(declared.count(name)) << layer << "/Forward.h leaves out " << keyword << " " << name;
    }
}

} // namespace
} // namespace quillon::test
