#pragma once
// A row's period list seen as a list of its ten periods as the plan holds them. A text set
// through the model (a list's setItemText) goes into the document as the period's item, so there
// is no second copy to keep in step.
#include <QAbstractListModel>

namespace document {
class ScheduleDocument;
}  // namespace document

class PeriodListModel : public QAbstractListModel {
    Q_OBJECT

public:
    PeriodListModel(document::ScheduleDocument& document, int row, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Tells the list that entry `index` changed.
    void EntryChanged(int index);
    // Tells the list that every entry may have changed.
    void EntriesReplaced();

private:
    document::ScheduleDocument& document_;
    int row_;
};
