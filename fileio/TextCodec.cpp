/*
 * Converts text between Qt strings or UTF-8 and the windows-1251 bytes of a schedule. Strict
 * conversion fails on the first character the code page lacks, lossy conversion puts a question
 * mark in its place, and both rest on Encode. The codec handed to the core uses the lossy way, so
 * a caller that must not lose characters has to check the text beforehand with FirstUnencodable or
 * ToCp1251OrThrow.
 */
#include "fileio/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "core/Errors.h"

namespace fileio {

namespace {

constexpr const char* kCodePage = "windows-1251";
constexpr char kLossyReplacement = '?';

// A fresh encoder each time: its error state must speak of this text alone.
std::optional<std::string> Encode(QStringView text) {
    QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        return std::nullopt;
    }
    return bytes.toStdString();
}

// A surrogate pair is one character in two UTF-16 units; encoding its halves apart would give two
// replacements instead of one.
qsizetype CharacterLength(const QString& text, qsizetype at) {
    return text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
}

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, byte 0xE6 is -26 and would pass as ASCII without the cast.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Most fields of a schedule (dates, numbers, deputy lists) are ASCII, the same in both.
std::string DecodeField(std::string_view bytes) {
    if (IsAscii(bytes)) {
        return std::string(bytes);
    }
    return FromCp1251(bytes).toStdString();
}

std::string EncodeField(std::string_view utf8) {
    if (IsAscii(utf8)) {
        return std::string(utf8);
    }
    return ToCp1251Lossy(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

}  // namespace

const core::PlanCodec& ScheduleCodec() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const core::PlanCodec codec{&DecodeField, &EncodeField};
    return codec;
}

QString FromCp1251(std::string_view bytes) {
    QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::optional<std::string> ToCp1251(const QString& text) { return Encode(text); }

std::string ToCp1251Lossy(const QString& text) {
    if (std::optional<std::string> whole = Encode(text)) {
        return std::move(*whole);
    }
    std::string out;
    // Only text that failed as a whole gets here. For "A😀B", four units long, i goes 0, 1, 3, 4
    // and the result is "A?B".
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = CharacterLength(text, i);
        const std::optional<std::string> one = Encode(QStringView(text).mid(i, length));
        out += one ? *one : std::string(1, kLossyReplacement);
        i += length;
    }
    return out;
}

QString FirstUnencodable(const QString& text) {
    if (Encode(text)) {
        return {};
    }
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = CharacterLength(text, i);
        if (!Encode(QStringView(text).mid(i, length))) {
            return text.mid(i, length);
        }
        i += length;
    }
    return {};
}

std::string ToCp1251OrThrow(const QString& text, const QString& what) {
    if (std::optional<std::string> bytes = Encode(text)) {
        return std::move(*bytes);
    }
    throw core::ConversionError(
        (what + QStringLiteral(": знак «%1» нельзя сохранить в файле графика").arg(FirstUnencodable(text)))
            .toStdString());
}

}  // namespace fileio
