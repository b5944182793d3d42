#pragma once
// Every handler body runs inside RunGuarded: an error stops the handler where it was raised,
// what it changed so far stays, and the message is shown. No exception crosses the event loop.
class QWidget;

namespace platform {

// Shows the message of the exception being handled (call only inside a catch block).
void ShowCurrentError(QWidget* parent);

// Returns true when `body` ran to its end. The body is taken as it is, so a handler that runs
// on every mouse move allocates nothing here.
template <typename Body>
bool RunGuarded(QWidget* parent, Body&& body) {
    try {
        body();
        return true;
    } catch (...) {
        ShowCurrentError(parent);
        return false;
    }
}

}  // namespace platform
