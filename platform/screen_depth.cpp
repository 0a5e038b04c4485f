/*
 * Reports the primary screen's bits per pixel, or 24 without a screen, unless a positive depth set
 * through setScreenBitsPerPixel overrides it.
 */
#include "platform/screen_depth.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {
int forcedBits = 0;
}

int screenBitsPerPixel()
{
    if (forcedBits > 0)
        return forcedBits;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}

int setScreenBitsPerPixel(int bits)
{
    const int previous = forcedBits;
    // Zero or a negative value clears the override.
    forcedBits = bits > 0 ? bits : 0;
    return previous;
}

} // namespace platform
