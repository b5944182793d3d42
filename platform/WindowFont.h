#pragma once
// The font of every window of the program: a narrow sans serif at 8 points, so every text fits
// the controls' sizes (a slashed date its 64-pixel column); the system's sans serif follows.
class QWidget;

namespace platform {

void UseWindowFont(QWidget& window);

}  // namespace platform
