/*
 * Turns caught exceptions, a mistyped date and the problems found while opening a schedule into
 * Russian texts for the user. An error with a code gets its sentence from the data it carries,
 * while other exceptions fall back on their own what() text. The summary after opening sends each
 * bad deputy list through the same wording as a thrown error, so both read alike. Text from the
 * file is shortened before it is quoted. The functions only build and return strings: they show
 * nothing and keep no state between calls.
 */
#include "platform/ErrorMessage.h"

#include <algorithm>

#include <new>
#include <string_view>

#include <QStringList>

#include "core/DateText.h"
#include "core/Errors.h"

namespace platform {

namespace {

// A huge cell must not flood the message box.
constexpr qsizetype kMaxQuoted = 60;  // characters

// These texts are UTF-8 bytes, so they go through QString::fromUtf8 before arg() fills their %1 to
// %4.
const char* const kUnexpectedError = "Непредвиденная ошибка: %1";
const char* const kNoSuchDate = "Даты «%1» нет в календаре. Введите её в виде 01.06.2027";
const char* const kUnreadableListsHead = "Списки замов, которые не удалось прочитать:";
const char* const kUnreadableListsTail =
    "Эти списки не учитываются при проверке пересечений. Исправьте их в окне «Сотрудники»: "
    "номера сотрудников через пробел.";
const char* const kMissingDatesHead = "Даты, которых нет в календаре:";
const char* const kMissingDatesTail =
    "Эти даты оставлены такими, как в файле, и дни их периодов считаются по цифрам даты. "
    "Исправьте их: дата в виде 01.06.2027.";
const char* const kMissingDatePlace = "Сотрудник %1, период %2, %3: %4";
const char* const kStartWord = "начало";
const char* const kEndWord = "конец";
const char* const kMoreLines = "… и ещё %1";
constexpr int kTypedShownLimit = 60;  // characters of a typed text quoted in a hint
// A file may hold hundreds of such cells; the message names this many of each kind.
constexpr std::size_t kListedLimit = 20;

QString Quoted(std::string_view utf8) {
    // A UTF-8 character takes at most 4 bytes, so 240 bytes are enough for the 60 shown and a huge
    // cell is never decoded whole. For example, 130 Cyrillic letters are 260 bytes: the first 240
    // give 120 letters, of which 60 are kept and "…" added.
    constexpr std::size_t kMostBytes = 4 * kMaxQuoted;  // of the first characters
    const QString whole = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(std::min(utf8.size(), kMostBytes)));
    QString text = QStringLiteral("«") + whole.left(kMaxQuoted);
    if (whole.size() > kMaxQuoted || utf8.size() > kMostBytes) {
        text += QStringLiteral("…");
    }
    return text + QStringLiteral("»");
}

QString DeputyListPlace(const core::ErrorData& data) {
    // The row goes in first and the file's text last, so a "%1" inside the text is not taken for a
    // place to fill.
    QString text = QStringLiteral("Список замов сотрудника %1: %2 —").arg(data.row).arg(Quoted(data.text));
    // An empty part means the failing field is the whole list, which is already quoted. The
    // callers' endings begin with a space because this text ends at the dash or at a quote.
    if (!data.part.empty()) {
        text += QStringLiteral(" ") + Quoted(data.part);
    }
    return text;
}

// "Сотрудник 3, период 2: " when the error knows the bar, so the user can tell which one it was.
QString BarPlace(const core::ErrorData& data) {
    if (data.row <= 0) {
        return QStringLiteral("Период %1: ").arg(data.period);
    }
    return QStringLiteral("Сотрудник %1, период %2: ").arg(data.row).arg(data.period);
}

QString RuleMessage(const core::Error& error) {
    const core::ErrorData& data = error.Data();
    switch (error.Code()) {
    // Carries no data to build a sentence from, so it leaves the switch for the error's own what()
    // text.
    case core::ErrorCode::Message:
        break;
    case core::ErrorCode::NotAnInteger:
        return Quoted(data.text) + QStringLiteral(" — не целое число");
    case core::ErrorCode::DateWithoutYear:
        return QStringLiteral("Дата %1 не годится: в ней меньше пяти цифр").arg(Quoted(data.text));
    case core::ErrorCode::DragWithoutDays:
        // arg() binds tighter than +, so it fills only the literal after the place, never the
        // finished place text.
        return BarPlace(data) + QStringLiteral("число дней периода %1 не найдено").arg(Quoted(data.text));
    case core::ErrorCode::DragWithoutYear:
        return BarPlace(data) + QStringLiteral("дата начала %1 не годится: в ней нет года").arg(Quoted(data.text));
    case core::ErrorCode::NoSuchRow:
        return QStringLiteral("Строки %1 в графике нет").arg(data.row);
    case core::ErrorCode::NoSuchCell:
        return QStringLiteral("Обращение к строке %1, столбцу %2 таблицы графика: такой строки нет")
            .arg(data.row)
            .arg(data.column);
    case core::ErrorCode::DeputyNotANumber:
        return DeputyListPlace(data) + QStringLiteral(" не номер сотрудника");
    case core::ErrorCode::DeputyNegative:
        return DeputyListPlace(data) + QStringLiteral(" отрицательный номер, такого сотрудника нет");
    }
    return QString::fromUtf8(error.what());
}

}  // namespace

// Needs the exception by reference as it was caught, since the casts look at its dynamic type; a
// pointer cast gives null on a mismatch and the next kind is tried.
QString ErrorMessage(const std::exception& error) {
    if (const auto* rule = dynamic_cast<const core::Error*>(&error)) {
        return RuleMessage(*rule);
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return QString::fromUtf8(kUnexpectedError).arg(QStringLiteral("недостаточно памяти"));
    }
    return QString::fromUtf8(error.what());
}

QString UnknownErrorMessage() { return QString::fromUtf8(kUnexpectedError).arg(QStringLiteral("неизвестная ошибка")); }

QString NoSuchDateHint(const QString& typed) {
    // The quotes are already in kNoSuchDate, so the text is only cut here and not passed to
    // Quoted.
    QString shown = typed.left(kTypedShownLimit);
    if (typed.size() > kTypedShownLimit) {
        shown += QStringLiteral("…");
    }
    return QString::fromUtf8(kNoSuchDate).arg(shown);
}

// Deputy lists come first, then dates, with a blank line between the blocks; the result is empty
// when both vectors are.
QString OpeningProblemsMessage(const std::vector<core::UnreadableDeputyList>& lists,
                               const std::vector<core::MissingDate>& dates) {
    QStringList blocks;
    // Gives a list and not a string, because appending an empty list adds no line, while an empty
    // string would leave a blank one. 25 entries give "… и ещё 5", 20 give nothing.
    const auto more = [](std::size_t count) {
        return count > kListedLimit ? QStringList{QString::fromUtf8(kMoreLines).arg(count - kListedLimit)}
                                    : QStringList{};
    };
    if (!lists.empty()) {
        QStringList lines{QString::fromUtf8(kUnreadableListsHead)};
        for (std::size_t i = 0; i < lists.size() && i < kListedLimit; ++i) {
            const core::UnreadableDeputyList& list = lists[i];
            // Equal sizes mean the bad field is the entire list: "x" is quoted once, while "1 x"
            // is followed by its part "x".
            const core::ErrorData data{
                .row = list.row,
                .text = list.text,
                .part = list.badField.size() != list.text.size() ? list.badField : std::string()};
            // The error is built only to be worded and is never thrown.
            lines << RuleMessage(core::ConversionError(
                list.negative ? core::ErrorCode::DeputyNegative : core::ErrorCode::DeputyNotANumber, data));
        }
        lines << more(lists.size()) << QString::fromUtf8(kUnreadableListsTail);
        blocks << lines.join(QLatin1Char('\n'));
    }
    if (!dates.empty()) {
        QStringList lines{QString::fromUtf8(kMissingDatesHead)};
        for (std::size_t i = 0; i < dates.size() && i < kListedLimit; ++i) {
            const core::MissingDate& date = dates[i];
            // As the row's edit shows it: dd/mm/yyyy for eight digits, the text itself otherwise.
            const std::string slashed = core::CompactToSlashed(date.text);
            // The last arg() takes both texts in one call, so a "%" sequence in the first is not
            // replaced by the second.
            lines << QString::fromUtf8(kMissingDatePlace)
                         .arg(date.row)
                         .arg(date.period)
                         .arg(QString::fromUtf8(date.end ? kEndWord : kStartWord),
                              Quoted(slashed.empty() ? std::string_view(date.text) : std::string_view(slashed)));
        }
        lines << more(dates.size()) << QString::fromUtf8(kMissingDatesTail);
        blocks << lines.join(QLatin1Char('\n'));
    }
    return blocks.join(QStringLiteral("\n\n"));
}

}  // namespace platform
