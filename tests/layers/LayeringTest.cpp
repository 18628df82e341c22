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
#include <set>
#include <string>
#include <vector>

namespace quillon::test {
namespace {

namespace fs = std::filesystem;

// Each layer and what it may include besides itself. The binary interface header is the
// one part of the plugin folder that the host side shares.
const std::map<std::string, std::set<std::string>>& AllowedIncludes() {
    static const std::map<std::string, std::set<std::string>> table = {
        {"platform", {}},
        {"model", {"platform"}},
        {"toolkit/gfx", {"platform"}},
        {"toolkit/controls", {"toolkit/gfx", "platform"}},
        {"toolkit/windows", {"toolkit/controls", "toolkit/gfx", "platform"}},
        {"editor/interface", {}},
        {"editor", {"editor/interface", "toolkit/windows", "toolkit/controls", "toolkit/gfx", "platform"}},
        {"engine", {"editor/interface", "model", "platform"}},
        {"plugin",
         {"engine", "editor", "editor/interface", "model", "toolkit/windows", "toolkit/controls",
          "toolkit/gfx", "platform"}},
        {"host", {"plugin/HostInterface.h", "model", "platform"}},
        {"tools", {"host", "plugin/HostInterface.h", "model", "toolkit/gfx", "platform"}},
    };
    return table;
}

// The layer a path in the tree belongs to: the longest layer folder it lies in, or the
// binary interface header itself.
std::string LayerOf(const std::string& path) {
    if (path == "plugin/HostInterface.h") return path;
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
            const bool own = target == layer || (layer == "plugin" && target == "plugin/HostInterface.h");
            if (!own && !allowed.count(target))
                faults.push_back(inc.File + ":" + std::to_string(inc.Line) + ": " + layer + " includes \"" +
                                 inc.Target + "\" of " + target + ", which is not below it");
        }
    }
    EXPECT_GT(checked, 100u) << "the check found almost no includes: is QUILLON_SOURCE_DIR right?";
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

TEST(Layers, TheCheckSeesAnUpwardInclude) {
    // The engine including the plugin frame, the host including the engine: both refused.
    const auto& table = AllowedIncludes();
    EXPECT_EQ(LayerOf("plugin/TestPlug.h"), "plugin");
    EXPECT_EQ(LayerOf("editor/interface/EditorView.h"), "editor/interface");
    EXPECT_EQ(LayerOf("editor/PlainEditorView.h"), "editor");
    EXPECT_EQ(table.at("engine").count(LayerOf("plugin/HostInterface.h")), 0u);
    EXPECT_EQ(table.at("engine").count(LayerOf("editor/PlainEditorView.h")), 0u);
    EXPECT_EQ(table.at("host").count(LayerOf("engine/MidiEngine.h")), 0u);
    EXPECT_EQ(table.at("host").count(LayerOf("plugin/TestPlug.h")), 0u);
    EXPECT_EQ(table.at("host").count(LayerOf("plugin/HostInterface.h")), 1u);
}

} // namespace
} // namespace quillon::test
