/*
 * An event filter owned by the window carries one call through two events. Show runs the call
 * early, with error display diverted into a list; WindowActivate schedules the step that replays
 * the list, makes the call if Show did not, and deletes the filter. An empty call_ marks the call
 * as made.
 */
#include "app/FirstActivationCall.h"

#include <QEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/Seams.h"

namespace app {

void FirstActivationCall::Install(QWidget& window, std::function<void()> call) {
    auto* watcher = new FirstActivationCall(window, std::move(call));
    if (window.isActiveWindow()) {
        watcher->FinishSoon();
    } else {
        window.installEventFilter(watcher);
    }
}

FirstActivationCall::FirstActivationCall(QWidget& window, std::function<void()> call)
    : QObject(&window), window_(window), call_(std::move(call)) {}

bool FirstActivationCall::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return false;
    }
    // The show event comes before the window is handed to the window system.
    const QWindow* handle = window_.windowHandle();
    if (event->type() == QEvent::Show && call_ && (handle == nullptr || !handle->isVisible())) {
        CallHoldingMessages();
    } else if (event->type() == QEvent::WindowActivate) {
        window_.removeEventFilter(this);
        FinishSoon();  // the window handles this activation first
    }
    return false;
}

void FirstActivationCall::CallHoldingMessages() {
    platform::Seams& seams = platform::CurrentSeams();
    const auto showError = seams.showError;
    // Restores the handler even if the call throws; the temporary one holds a pointer to this
    // short-lived object.
    const auto restore = qScopeGuard([&seams, showError] { seams.showError = showError; });
    seams.showError = [this](QWidget*, const QString& message) { held_ << message; };
    const std::function<void()> call = std::move(call_);
    call_ = nullptr;
    call();
}

void FirstActivationCall::FinishSoon() {
    // With this as context, the timer is dropped if the window dies first. The call runs from a
    // local, so it outlives this object if it destroys the window.
    QTimer::singleShot(0, this, [this] {
        const std::function<void()> call = std::move(call_);
        const QStringList held = std::move(held_);
        QWidget& window = window_;
        deleteLater();
        for (const QString& message : held) {
            platform::CurrentSeams().showError(&window, message);
        }
        if (call) {
            call();
        }
    });
}

}  // namespace app
