/*
 * Maps table cells onto the plan's fields, reading each afresh from the document and writing edits
 * back through it, so the model holds no cell text of its own.
 */
#include "window/ScheduleGridModel.h"

#include <optional>
#include <string>

#include "core/PlanFile.h"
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
    // The field comes before the row: the model's row 3, column 5 is asked for as (5, 3).
    return QString::fromStdString(std::string(core::PlanFieldText(document_.Plan(), index.column(), index.row())));
}

bool ScheduleGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    const QString text = value.toString();
    // The conversion serves only as a test, made before the document is touched; what is stored
    // below is the text as UTF-8.
    if (!fileio::ToCp1251(text)) {
        return false;  // the file could not hold it
    }
    document_.EditField(index.column(), index.row(), text.toStdString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ScheduleGridModel::flags(const QModelIndex& index) const {
    // Unlike the period list, cells carry the editable flag.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}
