#include "app/FirstActivationCall.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace app {

void FirstActivationCall::Install(QWidget& window, std::function<void()> call) {
    auto* watcher = new FirstActivationCall(window, std::move(call));
    if (window.isActiveWindow()) {
        watcher->CallSoon();
    } else {
        window.installEventFilter(watcher);
    }
}

FirstActivationCall::FirstActivationCall(QWidget& window, std::function<void()> call)
    : QObject(&window), window_(window), call_(std::move(call)) {}

bool FirstActivationCall::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WindowActivate) {
        window_.removeEventFilter(this);
        CallSoon();  // the window handles this activation first
    }
    return false;
}

void FirstActivationCall::CallSoon() {
    QTimer::singleShot(0, this, [this] {
        const std::function<void()> call = std::move(call_);
        deleteLater();
        call();
    });
}

}  // namespace app
