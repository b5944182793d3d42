#include "platform/ErrorMessage.h"

#include <new>
#include <string_view>

#include "core/Errors.h"
#include "fileio/TextCodec.h"

namespace platform {

namespace {

// A huge cell must not flood the message box.
constexpr std::size_t kMaxQuotedBytes = 60;

const char* const kUnexpectedError = "Непредвиденная ошибка: %1";

QString Quoted(std::string_view cp1251) {
    QString text = QStringLiteral("«") + fileio::FromCp1251(cp1251.substr(0, kMaxQuotedBytes));
    if (cp1251.size() > kMaxQuotedBytes) {
        text += QStringLiteral("…");
    }
    return text + QStringLiteral("»");
}

QString DeputyListPlace(const core::ErrorData& data) {
    QString text = QStringLiteral("Список замов сотрудника %1: %2 —").arg(data.row).arg(Quoted(data.text));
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
    case core::ErrorCode::Message:
        break;
    case core::ErrorCode::NotAnInteger:
        return Quoted(data.text) + QStringLiteral(" — не целое число");
    case core::ErrorCode::DateWithoutYear:
        return QStringLiteral("Дата %1 не годится: в ней меньше пяти цифр").arg(Quoted(data.text));
    case core::ErrorCode::DragWithoutDays:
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

}  // namespace platform
