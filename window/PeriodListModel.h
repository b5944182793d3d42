#pragma once
// A row's period list seen as a list of its ten period entries: the entries live in the
// schedule, and the list only shows them. A text set through the model (a list's setItemText)
// goes into the entry, so there is no second copy to keep in step.
#include <QAbstractListModel>

#include "core/RowDisplay.h"

class PeriodListModel : public QAbstractListModel {
    Q_OBJECT

public:
    PeriodListModel(core::PeriodEntries& entries, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Replaces entry `index` and tells the list when it changed.
    void SetEntry(int index, const std::string& entry);
    // Tells the list that every entry may have changed.
    void EntriesReplaced();

private:
    core::PeriodEntries& entries_;
};
