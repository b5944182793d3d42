#pragma once
// A panel that carries a Tag, the number by which one handler tells the rows and bars apart:
// a row panel's Tag is its row number, a bar's Tag its period number.
#include <QFrame>

namespace window {

class TaggedPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag CONSTANT)

public:
    TaggedPanel(int tag, QWidget* parent);

    int Tag() const { return tag_; }

private:
    const int tag_;
};

}  // namespace window
