/*
 * Presents one row's periods as a flat list without storing any text: reads and writes go straight
 * to the document, while EntryChanged and EntriesReplaced make attached views read again.
 */
#include "window/PeriodListModel.h"

#include "document/ScheduleDocument.h"

PeriodListModel::PeriodListModel(document::ScheduleDocument& document, int row, QObject* parent)
    : QAbstractListModel(parent), document_(document), row_(row) {}

// A valid parent is an entry, and entries have no children.
int PeriodListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : core::kPeriods; }

QVariant PeriodListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= core::kPeriods || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return QString::fromStdString(document_.Entry(row_, index.row()));
}

bool PeriodListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= core::kPeriods || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return false;
    }
    // No dataChanged is sent from here; views hear of a new text through the two notifying methods
    // below.
    document_.ReplaceEntry(row_, index.row(), value.toString().toStdString());
    return true;
}

Qt::ItemFlags PeriodListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void PeriodListModel::EntryChanged(int index) {
    // The parameter hides the model's index method, hence the explicit this.
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void PeriodListModel::EntriesReplaced() {
    // One signal spans the first to the last entry, since indexes start at 0.
    emit dataChanged(index(0), index(core::kPeriods - 1), {Qt::DisplayRole, Qt::EditRole});
}
