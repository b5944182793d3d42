#include "window/TaggedPanel.h"

namespace window {

TaggedPanel::TaggedPanel(int tag, QWidget* parent) : QFrame(parent), tag_(tag) {}

}  // namespace window
