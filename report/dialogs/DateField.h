#pragma once
// A date field of the documents' dialogs: a plain edit that reads a date in the forms the main
// window's edits read (15.06.2027, 15062027, 1.6.2027), shows it as 15.06.2027 once it is left,
// and says at its place why a text is no date. Entered by Tab, by a click anywhere in it or as
// the first field of its dialog, its whole text is selected, so a date typed from there replaces
// it; a second click places the cursor. An empty field shows nothing at all: no grey date that would look filled in.
#include <optional>

#include <QDate>
#include <QLineEdit>

namespace report {

class DateField : public QLineEdit {
    Q_OBJECT

public:
    explicit DateField(const char* objectName, QWidget* parent = nullptr);

    // The day the text names; nullopt for an empty field or a text that names no day.
    std::optional<QDate> Date() const;
    // Shows `date` as dd.mm.yyyy, or empties the field for an invalid one.
    void SetDate(const QDate& date);
    // The text as a document takes it: a day as dd.mm.yyyy, any other text trimmed as it stands.
    QString DocumentText() const;

signals:
    // The day the field names became another (or none).
    void DateChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void TextChanged();
    // On leaving: a day written as dd.mm.yyyy, or why the text is none.
    void Tidy();

    std::optional<QDate> named_;
    bool selectOnRelease_ = false;  // entered by a click: the click selects the whole text
};

}  // namespace report
