#pragma once
// The periods column of the print view: one line per period, maroon where the period shares a
// day with a deputy's, and the conflicts named under them in maroon, line by line as the printed
// page colours them. The cell's text holds the lines; kLineKindsRole says which are maroon.
#include <QStyledItemDelegate>

class QTextDocument;

namespace viewer {

class PeriodLinesDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // A QList<int> of LineKind, one per line of the cell's text; a line without one is plain.
    static constexpr int kLineKindsRole = Qt::UserRole + 2;
    enum LineKind { kPlainLine = 0, kConflictLine = 1 };

    explicit PeriodLinesDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The cell's lines laid out for `width` pixels of text (no wrapping when negative).
    void layOut(QTextDocument& document, const QStyleOptionViewItem& option, double width) const;
    static int textMargin(const QStyleOptionViewItem& option);
};

}  // namespace viewer
