#include "fileio/TextCodec.h"

#include "core/Cp1251.h"
#include "core/Errors.h"

namespace core {

namespace {
constexpr char kLossyReplacement = '?';
}

QString FromCp1251(std::string_view bytes) {
    QString out;
    out.resize(static_cast<qsizetype>(bytes.size()));
    QChar* data = out.data();
    for (char c : bytes) *data++ = QChar(static_cast<char16_t>(Cp1251CodePoint(static_cast<unsigned char>(c))));
    return out;
}

std::optional<std::string> ToCp1251(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        // A surrogate half can never be in the code page, so no pair needs joining.
        const std::optional<char> byte = Cp1251Byte(c.unicode());
        if (!byte) return std::nullopt;
        out += *byte;
    }
    return out;
}

std::string ToCp1251Lossy(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) out += Cp1251Byte(c.unicode()).value_or(kLossyReplacement);
    return out;
}

std::string ToCp1251OrThrow(const QString& text, const QString& what) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!Cp1251Byte(text.at(i).unicode())) {
            // Name the whole character, a surrogate pair included.
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            throw ConversionError((what + QStringLiteral(": знак «%1» нельзя сохранить в файле графика")
                                              .arg(text.mid(i, length)))
                                      .toStdString());
        }
    }
    return *ToCp1251(text);
}

}  // namespace core
