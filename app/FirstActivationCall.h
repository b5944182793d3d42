#pragma once
// Runs a call once, just after a window's first activation has been handled. The main window lays
// its rows out on its first activation; a message box shown before that would take the activation
// for itself, and without a window manager to hand it back the rows would stay where they were
// built. So the files named at start are opened from here, as a file chosen in the open dialog of
// an active window is.
#include <functional>

#include <QObject>

class QWidget;

namespace app {

class FirstActivationCall : public QObject {
public:
    // Owned by `window`; gone once the call is made. A window already active gets the call from
    // the event loop.
    static void Install(QWidget& window, std::function<void()> call);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstActivationCall(QWidget& window, std::function<void()> call);
    void CallSoon();

    QWidget& window_;
    std::function<void()> call_;
};

}  // namespace app
