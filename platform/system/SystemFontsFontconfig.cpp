// Linux and other fontconfig systems: the installed fonts and the folders of SystemFonts.h.
#if !defined(_WIN32)

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>

#include "platform/system/SystemFonts.h"

#ifndef QUILLON_SHARED_DATA_DEFAULT
#define QUILLON_SHARED_DATA_DEFAULT "/usr/local/share/quillon"
#endif

namespace quillon::platform {
namespace {

// fontconfig keeps process-wide state of its own (its table of object names, the caches it
// has read, the default languages), which only FcFini frees. When this library is its only
// user, unloading this library unloads fontconfig too and that state is lost, still
// allocated: a leak at every load. FcFini cannot end it cleanly: the host may use fontconfig
// as well, and FcFini would free the configuration and caches under it. So fontconfig stays
// loaded for the rest of the process (RTLD_NODELETE on the copy already loaded, found from
// one of its functions): the next load finds its state again and makes none anew, and the
// host's use of fontconfig is left as it was.
void KeepFontconfigLoaded() {
    static const bool kept = [] {
        Dl_info info{};
        if (!dladdr(reinterpret_cast<const void*>(&FcInitLoadConfig), &info) || !info.dli_fname) return false;
        void* handle = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        // Kept by the flag, not by the reference: the reference goes again.
        if (handle) dlclose(handle);
        return handle != nullptr;
    }();
    (void)kept;
}

} // namespace

std::string SystemSharedDataFolder() {
    const char* setting = std::getenv("QUILLON_SHARED_DATA");
    if (setting && *setting)
        return setting;
    return QUILLON_SHARED_DATA_DEFAULT;
}

std::string SystemFontsFolder() {
    std::string folder;
    KeepFontconfigLoaded();
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return folder;
    FcStrList* dirs = FcConfigGetFontDirs(config);
    if (dirs) {
        if (FcChar8* dir = FcStrListNext(dirs))
            folder = reinterpret_cast<const char*>(dir);
        FcStrListDone(dirs);
    }
    FcConfigDestroy(config);
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::vector<TSystemFontEntry> SystemFontEntries() {
    std::vector<TSystemFontEntry> entries;
    KeepFontconfigLoaded();
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return entries;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_FILE, FC_FONTFORMAT, nullptr);
    FcFontSet* set = pattern && objects ? FcFontList(config, pattern, objects) : nullptr;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file)
            continue;
        // The longest family name is the one that names the style's own family
        // ("Open Sans Condensed Light" rather than "Open Sans"), as the registry does.
        std::string family;
        FcChar8* name = nullptr;
        for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &name) == FcResultMatch; ++k)
            if (name && std::string(reinterpret_cast<const char*>(name)).size() > family.size())
                family = reinterpret_cast<const char*>(name);
        if (family.empty())
            continue;
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        FcChar8* format = nullptr;
        const bool cff = FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch && format &&
                         std::string(reinterpret_cast<const char*>(format)) == "CFF";
        std::string entry = family;
        if (weight >= FC_WEIGHT_BOLD)
            entry += " Bold";
        if (slant != FC_SLANT_ROMAN)
            entry += " Italic";
        entry += cff ? " (OpenType)" : " (TrueType)";
        entries.push_back({entry, reinterpret_cast<const char*>(file)});
    }
    if (set)
        FcFontSetDestroy(set);
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    // fontconfig lists in its cache's order; sorted, every run reads the same list.
    std::sort(entries.begin(), entries.end(), [](const TSystemFontEntry& a, const TSystemFontEntry& b) {
        return a.Name != b.Name ? a.Name < b.Name : a.Data < b.Data;
    });
    return entries;
}

} // namespace quillon::platform

#endif
