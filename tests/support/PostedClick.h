// A click queued as the window system queues input: only a loop that handles its events sees it.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

// A press and a release of the left button at the centre of the widget.
inline void PostClick(QWidget* Widget) {
    const QPointF at(Widget->width() / 2.0, Widget->height() / 2.0);
    const QPointF global = Widget->mapToGlobal(at);
    QCoreApplication::postEvent(Widget, new QMouseEvent(QEvent::MouseButtonPress, at, at, global,
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(Widget, new QMouseEvent(QEvent::MouseButtonRelease, at, at, global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}
