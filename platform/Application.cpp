/*
 * Calls the shared application object's optional handlers, skipping those not set.
 */
#include "platform/Application.h"

namespace quillon::platform {

bool TApplication::Idle() {
    bool done = true;
    if (OnIdle) OnIdle(*this, done);
    return done;
}

void TApplication::HintChanged() {
    if (OnHint) OnHint(*this);
}

intptr_t TApplication::MainFormHandle() {
    return OnGetMainFormHandle ? OnGetMainFormHandle(*this) : 0;
}

TApplication& Application() {
    // Built on the first call, whatever the static initialisation order.
    static TApplication application;
    return application;
}

} // namespace quillon::platform
