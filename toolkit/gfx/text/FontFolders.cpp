/*
 * Turns a font name into a path by trying the font folders, and answers the questions about names
 * and paths which that takes. The folder list is one shared static that has to be filled before
 * names are resolved.
 */
#include "toolkit/gfx/text/FontFolders.h"

#include <filesystem>

#include "platform/system/SystemFonts.h"

namespace quillon::toolkit::gfx {

std::vector<std::string>& FontFolders() {
    static std::vector<std::string> folders;
    return folders;
}

bool FontNameHasPath(const std::string& name) {
    return name.find_first_of("/\\:") != std::string::npos;
}

namespace {

std::string BareName(const std::string& name) {
    const size_t slash = name.find_last_of("/\\:");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

} // namespace

bool IsFullPath(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end())).is_absolute();
}

bool FontNameHasExtension(const std::string& name) {
    // Looks at the bare name only, so a dot in a folder does not count: "fonts.d/arial" still gets
    // ".ttf".
    return BareName(name).find('.') != std::string::npos;
}

std::string ResolveFontFile(const std::string& fileName) {
    std::string file = fileName;
    if (!FontNameHasExtension(file))
        file += ".ttf";
    const std::vector<std::string>& folders = FontFolders();
    std::string path = file;
    if (!FontNameHasPath(file) && !folders.empty())
        path = folders[0] + file;
    if (IsFullPath(path) && platform::FileExists(path))
        return path;
    // A folder the system could not tell is skipped, so that nothing is looked for in
    // whatever the current directory happens to be.
    const std::string bare = BareName(file);
    // Testing i before lowering it visits the last index down to 0 and ends at once on an empty
    // list, without the unsigned index wrapping round.
    for (size_t i = folders.size(); i-- > 0;) {
        if (folders[i].empty())
            continue;
        path = folders[i] + bare;
        if (platform::FileExists(path))
            break;
    }
    return path;
}

} // namespace quillon::toolkit::gfx
