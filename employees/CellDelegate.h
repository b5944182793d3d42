#pragma once
// In-place editing of the employees grid: the cell follows its editor as the user types, the
// editor leaves out what a schedule file cannot carry, and Escape puts the cell's text back.
// A deputy list takes numbers and spaces alone and tells, in its tooltip, a number that names no
// other employee; a date cell reads the dates the main window's edits read, shows a day of the
// calendar as dd/mm/yyyy once its editing ends and refuses a date the calendar does not have:
// its editor stays open with the text, says why, and Tab, Enter or leaving it do not end the
// editing until the text is a date or empty (Escape puts the old text back).
#include <optional>

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVariant>

class QLineEdit;

namespace employees {

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CellDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // Takes the text of an editor still open into its cell and closes the editor, unless it
    // holds a date the calendar does not have (see OpenEditorRefusal).
    void CommitOpenEditor();

    // Whether `editor` is the open editor of a date cell holding a text the user typed that
    // names no day of the calendar: it must stay open. Says why at the editor when `tell`.
    bool KeepsOpen(QWidget* editor, bool tell) const;
    // Why the open editor cannot be closed («Сотрудник 4, «Начало 1»: Даты «…» нет в
    // календаре…»); empty when it can.
    QString OpenEditorRefusal() const;
    // The cell of the open editor; invalid when none is open.
    QModelIndex OpenCell() const { return openIndex_; }

    // What cell (gridColumn, gridRow) takes from a pasted `text`: the text as typing would
    // leave it; nullopt for a text the cell refuses, with the reason in `refusal`.
    static std::optional<QString> PastedText(int gridColumn, int gridRow, const QString& text, QString& refusal);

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
    // An editing of `cell` ended with another text than it had before, `before`.
    void CellEdited(const QModelIndex& cell, const QString& before);

private:
    // A date cell whose editing ends: shown as dd/mm/yyyy, or refused.
    void FinishDate(QLineEdit* editor) const;

    mutable QPointer<QLineEdit> openEditor_;
    // The open editor's cell and the text it had when the editing began.
    mutable QPersistentModelIndex openIndex_;
    mutable QVariant textBeforeEditing_;
};

}  // namespace employees
