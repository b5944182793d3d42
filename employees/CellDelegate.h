#pragma once
// In-place editing of the employees grid: the cell follows its editor as the user types, the
// editor leaves out what a schedule file cannot carry, and Escape puts the cell's text back.
// A deputy list takes numbers and spaces alone and tells, in its tooltip, a number that names no
// other employee; a date cell reads the dates the main window's edits read, shows a day of the
// calendar as dd/mm/yyyy once its editing ends and refuses a date the calendar does not have,
// keeping its old text and saying why at its place.
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVariant>

class QLineEdit;

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CellDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // Takes the text of an editor still open into its cell and closes the editor.
    void CommitOpenEditor();

    // A cell shows at most kCellShownLimit characters of its text; the cell keeps all of it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // A text that does not fit its cell is shown whole in a tooltip; a deputy list's problems too.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    // Escape puts back the text the cell had when its editing began.
    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    // A typed or pasted character was refused because Windows-1251 cannot hold it.
    void TextRefused(const QString& message);

private:
    // A date cell whose editing ends: shown as dd/mm/yyyy, or refused.
    void FinishDate(QLineEdit* editor) const;

    mutable QPointer<QLineEdit> openEditor_;
    // The open editor's cell and the text it had when the editing began.
    mutable QPersistentModelIndex openIndex_;
    mutable QVariant textBeforeEditing_;
};
