#include "lock_keys.h"

#ifdef TRELLIS_HAVE_X11
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// After Qt: X11's headers define macros that clash with Qt's names.
#include <X11/XKBlib.h>

std::optional<LockKeys> queryLockKeys()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    unsigned state = 0;
    if (!x11 || !x11->display() || XkbGetIndicatorState(x11->display(), XkbUseCoreKbd, &state) != 0)
        return std::nullopt;
    // The core keyboard's first three indicators are Caps, Num and Scroll Lock.
    return LockKeys{(state & 1) != 0, (state & 2) != 0, (state & 4) != 0};
}
#else
std::optional<LockKeys> queryLockKeys()
{
    return std::nullopt;
}
#endif
