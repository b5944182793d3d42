#include "window/TaggedPanel.h"

#include <QPainter>

#include "window/WindowConstants.h"

namespace window {

TaggedPanel::TaggedPanel(int tag, QWidget* parent) : QFrame(parent), tag_(tag) {}

void TaggedPanel::SetMarked(bool marked) {
    if (marked_ == marked) {
        return;
    }
    marked_ = marked;
    update();
}

void TaggedPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!marked_ || width() <= 0 || height() <= 0) {
        return;
    }
    // Drawn in the panel's own units: sharp at any device pixel ratio.
    QPainter painter(this);
    painter.setPen(QPen(kMarkedHatch, kMarkedHatchWidth));
    // Rising lines a fixed step apart, starting left of the panel so that its left end is covered too.
    for (int x = kMarkedHatchStep - height(); x < width(); x += kMarkedHatchStep) {
        painter.drawLine(x, height(), x + height(), 0);
    }
    const int w = width();
    const int h = height();
    const int line = kMarkedOutlineWidth;
    painter.fillRect(0, 0, w, line, kMarkedOutline);
    painter.fillRect(0, h - line, w, line, kMarkedOutline);
    painter.fillRect(0, 0, line, h, kMarkedOutline);
    painter.fillRect(w - line, 0, line, h, kMarkedOutline);
}

}  // namespace window
