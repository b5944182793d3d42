/*
 * Keeps the header fields in QSettings and reads the dates typed into them. Load and Save walk the
 * same table of keys and member pointers, so a field is remembered under one key in both
 * directions. DayOfField works apart from the table, on the text of a single field.
 */
#include "report/DocumentHeader.h"

#include <array>

#include <QSettings>

#include "core/Calendar.h"
#include "core/DateText.h"

namespace report {

namespace {

// Settings keys, under one group so that other settings never collide with them; the names
// are those the fields were first remembered under.
using Field = QString DocumentHeader::*;
// Pairs a settings key with the member it fills.
struct Key {
    const char* name;
    Field field;
};
// A field without a row here is neither loaded nor saved. The array's size has to follow the
// number of rows, since spare entries would hold null pointers.
constexpr std::array<Key, 11> kKeys = {{
    {"t7/organization", &DocumentHeader::organization},
    {"t7/okpo", &DocumentHeader::okpo},
    {"t7/documentNumber", &DocumentHeader::documentNumber},
    {"t7/documentDate", &DocumentHeader::documentDate},
    {"t7/approvalDate", &DocumentHeader::approvalDate},
    {"t7/unionOpinionDate", &DocumentHeader::unionOpinionDate},
    {"t7/unionOpinionNumber", &DocumentHeader::unionOpinionNumber},
    {"t7/headPosition", &DocumentHeader::headPosition},
    {"t7/headName", &DocumentHeader::headName},
    {"t7/hrPosition", &DocumentHeader::hrPosition},
    {"t7/hrName", &DocumentHeader::hrName},
}};

}  // namespace

DocumentHeader DocumentHeader::Load(const QSettings& settings) {
    DocumentHeader header;
    for (const Key& key : kKeys) {
        // A key not stored yet yields an empty string.
        header.*key.field = settings.value(QLatin1String(key.name)).toString();
    }
    return header;
}

void DocumentHeader::Save(QSettings& settings) const {
    for (const Key& key : kKeys) {
        settings.setValue(QLatin1String(key.name), this->*key.field);
    }
}

// Spaces around the text do not matter. An empty string from ReadTypedDate means that no date was
// read, so RealDateOf sees only text that was.
std::optional<std::chrono::year_month_day> DayOfField(const QString& text) {
    const std::string slashed = core::ReadTypedDate(text.trimmed().toStdString());
    if (slashed.empty()) {
        return std::nullopt;
    }
    return core::RealDateOf(slashed);
}

}  // namespace report
