#include "window/PeriodListModel.h"

#include "document/ScheduleDocument.h"
#include "fileio/TextCodec.h"

PeriodListModel::PeriodListModel(document::ScheduleDocument& document, int row, QObject* parent)
    : QAbstractListModel(parent), document_(document), row_(row) {}

int PeriodListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : core::kPeriods; }

QVariant PeriodListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= core::kPeriods || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return fileio::FromCp1251(document_.Entries(row_)[static_cast<std::size_t>(index.row())]);
}

bool PeriodListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= core::kPeriods || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return false;
    }
    // An entry is only ever read by its fields; a character the code page lacks cannot matter.
    document_.SetEntry(row_, index.row(), fileio::ToCp1251Lossy(value.toString()));
    return true;
}

Qt::ItemFlags PeriodListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void PeriodListModel::EntryChanged(int index) {
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void PeriodListModel::EntriesReplaced() {
    emit dataChanged(index(0), index(core::kPeriods - 1), {Qt::DisplayRole, Qt::EditRole});
}
