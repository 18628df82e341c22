// The font cache: hands out font objects for a font file and a parameter block.
//
// Faces (the parsed font files) and font objects are shared: every TQuickFont with the
// same file and settings gets the same font object, and with it the same glyph cache, for
// as long as one of them holds it. A file that cannot be read gives a font object of the
// fallback file (set by the font setup to the shared folder's Open Sans), or an empty one
// when that cannot be read either; failed files are remembered so they are not read again.
// A font object gets the fallback chain of its face's role (FontFallbacks.h), whose faces
// are read through this cache when a character first needs them.
//
// Rules: one process-wide instance, UI thread only; entries are weak, so the cache never
// keeps a font alive that no TQuickFont uses.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "toolkit/gfx/text/FontObject.h"

namespace quillon::toolkit::gfx {

class TFontCache {
public:
    static TFontCache& Instance();

    std::shared_ptr<TFontObject> AcquireFont(const std::string& fileName, const TFontParams& params);
    std::shared_ptr<const TFontFace> AcquireFace(const std::string& fileName);

    void SetFallbackFile(const std::string& fileName) { FFallback = fileName; }
    const std::string& FallbackFile() const { return FFallback; }

    // Forgets every entry, failed files included (used when the font setup runs again).
    void Clear();

private:
    std::map<std::string, std::weak_ptr<const TFontFace>> FFaces;
    std::map<std::string, bool> FFailed;
    std::map<std::string, std::weak_ptr<TFontObject>> FObjects;
    std::string FFallback;
};

} // namespace quillon::toolkit::gfx
