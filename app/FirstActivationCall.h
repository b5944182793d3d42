#pragma once
// Runs a call for a window as the window is first shown, before it reaches the screen, and shows
// the error messages that call raises once the window has been activated for the first time.
//
// The files named at start are opened from here. Loading ends with a pause of the thread, so a
// file opened once the window was on screen left a visible window frozen for a second that could
// not even be closed meanwhile; opened before, the window appears with the schedule in it, ready.
// The messages wait: the main window lays its rows out on its first activation, and a message box
// shown before that would take the activation for itself (without a window manager to hand it
// back, the rows would stay where they were built). The call may show error messages only; it
// must ask nothing.
#include <functional>

#include <QObject>
#include <QStringList>

class QWidget;

namespace app {

class FirstActivationCall : public QObject {
public:
    // Owned by `window`; gone once the call is made and its messages are shown. A window already
    // on screen gets the call after its first activation, from the event loop when it is active.
    static void Install(QWidget& window, std::function<void()> call);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstActivationCall(QWidget& window, std::function<void()> call);
    void CallHoldingMessages();
    void FinishSoon();

    QWidget& window_;
    std::function<void()> call_;  // empty once made
    QStringList held_;            // messages of a call made before the first activation
};

}  // namespace app
