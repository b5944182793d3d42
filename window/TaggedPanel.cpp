#include "window/TaggedPanel.h"

TaggedPanel::TaggedPanel(int tag, QWidget* parent) : QFrame(parent), tag_(tag) {}
