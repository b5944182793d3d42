#include "window/ScheduleGridModel.h"

#include <optional>
#include <string>

#include "document/ScheduleDocument.h"
#include "fileio/TextCodec.h"

ScheduleGridModel::ScheduleGridModel(document::ScheduleDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {}

int ScheduleGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : core::kRowCount; }

int ScheduleGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : core::kColumnCount;
}

QVariant ScheduleGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return fileio::FromCp1251(document_.Table().Cell(index.column(), index.row()));
}

bool ScheduleGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    const std::optional<std::string> bytes = fileio::ToCp1251(value.toString());
    if (!bytes) {
        return false;
    }
    document_.EditCell(index.column(), index.row(), *bytes);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ScheduleGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}
