#pragma once
// The plan seen as the hidden grid's 21 rows of 25 columns, as its file's table holds it: cell
// (column c, row r) is field c of row r of the file, the model's row r, column c. A cell written
// here is written through the document, a step of its own. The rows do not follow such a cell:
// the grid is never shown, and whoever reads it reads the plan as it stands.
#include <QAbstractTableModel>

namespace document {
class ScheduleDocument;
}  // namespace document

class ScheduleGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    ScheduleGridModel(document::ScheduleDocument& document, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Refuses a text that Windows-1251 cannot hold.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    document::ScheduleDocument& document_;
};
