// TRendererTarget: the owner of the pixels a vector renderer draws into (a bitmap), told
// just before each drawing writes them.
//
// Rules: the renderer holds a plain pointer to its target and never owns it; the owner sets
// itself (TVectorRenderer::SetTarget) and clears or moves the pointer when it goes or moves.
// Called on the user-interface thread, from inside TVectorRenderer::Draw.
#pragma once

namespace quillon::toolkit::gfx {

class TRendererTarget {
public:
    // May make the pixels private (copy-on-write), attach the renderer to them again and set
    // its clip box again; must not touch the renderer's path, paints or transform.
    virtual void BeforeRendererWrites() = 0;

protected:
    ~TRendererTarget() = default;
};

} // namespace quillon::toolkit::gfx
