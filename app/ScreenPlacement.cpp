#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace zorvik {

namespace {

// The start of a span of `length` on the axis of `areaStart`..`areaStart +
// areaLength` that begins as near `start` as the area allows.
int FitSpan(int start, int length, int areaStart, int areaLength)
{
    if (length > areaLength)
        return areaStart - (length - areaLength) / 2;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QPoint FitInside(const QRect& frame, const QRect& area)
{
    return QPoint(FitSpan(frame.left(), frame.width(), area.left(), area.width()),
                  FitSpan(frame.top(), frame.height(), area.top(), area.height()));
}

void PlaceOnItsScreen(QWidget& window, QPoint designed)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame (title bar and borders) is known once the window system has
    // made the window; until then it is the client area alone.
    const QRect designedFrame(screen->geometry().topLeft() + designed, window.frameGeometry().size());
    window.move(FitInside(designedFrame, screen->availableGeometry()));
}

} // namespace zorvik
