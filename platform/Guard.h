#pragma once
// Every handler body runs inside RunGuarded: an error stops the handler where it was raised,
// what it changed so far stays, and the message is shown. No exception crosses the event loop.
#include <functional>

class QWidget;

namespace platform {

// Returns true when `body` ran to its end.
bool RunGuarded(QWidget* parent, const std::function<void()>& body);

}  // namespace platform
