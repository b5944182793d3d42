#pragma once
// A panel that carries a Tag, the number by which one handler tells the rows and bars apart:
// a row panel's Tag is its row number, a bar's Tag its period number. A bar marked as a
// conflict carries, over its maroon, a hatch and a dark outline of its own, so that it is told
// apart without telling colours apart and stands out from every month's cell.
#include <QFrame>

namespace window {

class TaggedPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag CONSTANT)

public:
    TaggedPanel(int tag, QWidget* parent);

    int Tag() const { return tag_; }

    bool Marked() const { return marked_; }
    // Only a change repaints.
    void SetMarked(bool marked);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const int tag_;
    bool marked_ = false;
};

}  // namespace window
