/*
 * Finds faces and font objects through weak references and builds them on a miss. A font request
 * goes from its key to the file's face, then to the fallback file when that face fails, then to
 * the chain files the new object may draw on. That list is taken at construction, so the chains
 * have to be resolved before fonts are acquired.
 */
#include "toolkit/gfx/text/FontCache.h"

#include <cstring>

#include "toolkit/gfx/text/FontFallbacks.h"

namespace quillon::toolkit::gfx {

TFontCache& TFontCache::Instance() {
    static TFontCache cache;
    return cache;
}

std::shared_ptr<const TFontFace> TFontCache::AcquireFace(const std::string& fileName) {
    // The lookup itself inserts an empty entry on a miss; it is filled below on success and erased
    // again on failure.
    if (auto face = FFaces[fileName].lock())
        return face;
    if (FFailed.count(fileName))
        return nullptr;
    std::shared_ptr<const TFontFace> face = LoadFontFace(fileName);
    if (!face) {
        FFailed[fileName] = true;
        FFaces.erase(fileName);
        return nullptr;
    }
    FFaces[fileName] = face;
    return face;
}

std::shared_ptr<TFontObject> TFontCache::AcquireFont(const std::string& fileName, const TFontParams& params) {
    std::string key(reinterpret_cast<const char*>(&params), sizeof params);
    key += fileName;
    if (auto object = FObjects[key].lock())
        return object;
    std::shared_ptr<const TFontFace> face = AcquireFace(fileName);
    std::string used = fileName;
    if (!face && !FFallback.empty() && FFallback != fileName) {
        face = AcquireFace(FFallback);
        used = FFallback;
    }
    // The faces of its role's chain, read only when a character needs them.
    std::vector<TFontObject::TFallback> fallbacks;
    if (face && !(params.OptionFlags & qfoGlyphFont))
        for (const std::string& file : FallbackChain(FontRoleOf(used, face.get())))
            if (file != used && !FFailed.count(file)) {
                const auto known = FFaces.find(file);
                fallbacks.push_back({file, known == FFaces.end() ? nullptr : known->second.lock()});
            }
    // The face can still be null here; the object is made and cached all the same, under the
    // requested file's key even when the fallback file was used.
    auto object = std::make_shared<TFontObject>(std::move(face), params, std::move(fallbacks));
    FObjects[key] = object;
    // Entries of fonts nobody holds any more are dropped now and then.
    if (FObjects.size() > 256)
        for (auto it = FObjects.begin(); it != FObjects.end();)
            it = it->second.expired() ? FObjects.erase(it) : std::next(it);
    return object;
}

// Fonts still held live on, but the next request for them builds new ones. The fallback file name
// stays.
void TFontCache::Clear() {
    FFaces.clear();
    FFailed.clear();
    FObjects.clear();
}

} // namespace quillon::toolkit::gfx
