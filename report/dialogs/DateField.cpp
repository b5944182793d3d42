#include "report/dialogs/DateField.h"

#include <string>

#include <QFocusEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "core/Calendar.h"
#include "core/DateText.h"
#include "platform/ErrorMessage.h"
#include "report/QtDates.h"

namespace report {

namespace {

constexpr char kShownFormat[] = "dd.MM.yyyy";
constexpr char kFieldTip[] = "Дата в виде 01.06.2027 (или 1.6.2027, 01062027)";
constexpr char kNotADate[] = "«%1» — не дата. Введите её в виде 01.06.2027";
constexpr int kQuotedLimit = 60;  // characters of a text quoted in the hint

}  // namespace

DateField::DateField(const char* objectName, QWidget* parent) : QLineEdit(parent) {
    setObjectName(QString::fromLatin1(objectName));
    setToolTip(QString::fromUtf8(kFieldTip));
    connect(this, &QLineEdit::textChanged, this, &DateField::TextChanged);
    connect(this, &QLineEdit::editingFinished, this, &DateField::Tidy);
}

std::optional<QDate> DateField::Date() const {
    const core::DateReading reading = core::ReadDateText(text().toStdString());
    if (reading.form != core::DateForm::Date) {
        return std::nullopt;
    }
    const auto day = core::RealDateOf(reading.slashed);
    if (!day) {
        return std::nullopt;
    }
    return QDateOf(*day);
}

void DateField::SetDate(const QDate& date) {
    setText(date.isValid() ? date.toString(QString::fromLatin1(kShownFormat)) : QString());
}

QString DateField::DocumentText() const {
    const std::optional<QDate> date = Date();
    return date ? date->toString(QString::fromLatin1(kShownFormat)) : text().trimmed();
}

void DateField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectOnRelease_ = event->reason() == Qt::MouseFocusReason;
    // Entered any way but by a click (which selects on its release) or back from a menu: the
    // first field of a dialog opened too, so that a date typed at once replaces its text.
    if (!selectOnRelease_ && event->reason() != Qt::PopupFocusReason) {
        selectAll();
    }
}

void DateField::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    // Unless the click was a drag that chose a part of the text itself.
    if (selectOnRelease_ && !hasSelectedText()) {
        selectAll();
    }
    selectOnRelease_ = false;
}

void DateField::TextChanged() {
    const std::optional<QDate> named = Date();
    if (named != named_) {
        named_ = named;
        emit DateChanged();
    }
}

void DateField::Tidy() {
    const QString shown = DocumentText();
    if (Date()) {
        if (text() != shown) {
            setText(shown);
        }
        return;
    }
    if (shown.isEmpty()) {
        return;
    }
    const QString quoted = shown.size() > kQuotedLimit ? shown.left(kQuotedLimit) + QStringLiteral("…") : shown;
    const core::DateForm form = core::ReadDateText(shown.toStdString()).form;
    const QString hint =
        form == core::DateForm::NoSuchDate ? platform::NoSuchDateHint(shown) : QString::fromUtf8(kNotADate).arg(quoted);
    QToolTip::showText(mapToGlobal(rect().bottomLeft()), hint, this, rect());
}

}  // namespace report
