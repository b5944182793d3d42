#pragma once
// Draws an employee's year timeline in the window's table, with month letters over it.
#include <QStyledItemDelegate>

namespace viewer {

class PrintList;

class TimelineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // `list` must outlive the delegate; the table's row i is the list's row i.
    TimelineDelegate(const PrintList& list, int year, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const PrintList& list_;
    int year_;
};

}  // namespace viewer
