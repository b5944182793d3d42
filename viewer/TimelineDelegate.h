#pragma once
// Draws an employee's year timeline in the window's table, with month letters over it. The
// periods to draw come with the cell itself (kPeriodsRole).
#include <QList>
#include <QStyledItemDelegate>

#include "viewer/VacationPeriod.h"

Q_DECLARE_METATYPE(QList<viewer::VacationPeriod>)

namespace viewer {

class TimelineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The cell's role that holds its row's periods, a QList<VacationPeriod>.
    static constexpr int kPeriodsRole = Qt::UserRole + 1;

    TimelineDelegate(int year, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int year_;
};

}  // namespace viewer
