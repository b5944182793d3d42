// The Windows-1251 conversion both ways. Any bytes read as text and written back are the same
// bytes; any text that converts comes back as the same text; text that does not convert is
// refused by the checked conversion and gets "?" only where a character is missing. The
// QString conversion agrees with the core's own UTF-8 table throughout.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "core/Errors.h"
#include "fileio/TextCodec.h"
#include "fuzz/FuzzSupport.h"

namespace {

[[noreturn]] void Fail(const char* what) { fuzzing::Fail("fuzz_text_codec", what); }

void BytesRoundTrip(std::string_view bytes) {
    const QString text = core::FromCp1251(bytes);
    if (text.size() != static_cast<qsizetype>(bytes.size())) Fail("not one character per byte");
    if (core::ToCp1251(text) != bytes) Fail("bytes -> text -> bytes changed them");
    if (core::ToCp1251Lossy(text) != bytes) Fail("the lossy way changed bytes that all convert");
    if (core::ToCp1251OrThrow(text, QStringLiteral("поле")) != bytes) Fail("the checked way changed them");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (core::FromCp1251(bytes.substr(i, 1)) != text.at(static_cast<qsizetype>(i))) Fail("a byte reads apart otherwise");
    }
}

// The input as UTF-16 code units, lone surrogates and all.
void TextRoundTrip(std::string_view bytes) {
    QString text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    const std::optional<std::string> converted = core::ToCp1251(text);
    // The model: a character (a surrogate pair whole) at a time, each converted on its own.
    std::string model;
    bool allConvert = true;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const std::optional<std::string> one = core::ToCp1251(text.mid(i, length));
        if (one && one->size() != 1) Fail("one character became more or fewer than one byte");
        model += one ? *one : std::string(1, '?');
        allConvert = allConvert && one.has_value();
        i += length;
    }
    if (converted.has_value() != allConvert) Fail("the whole converts unlike its characters");
    if (converted && *converted != model) Fail("the whole converts otherwise than its characters");
    if (!text.isValidUtf16() && converted) Fail("a lone surrogate converted");
    const std::string lossy = core::ToCp1251Lossy(text);
    if (lossy != model) Fail("a lossy byte is wrong");

    bool refused = false;
    try {
        if (core::ToCp1251OrThrow(text, QStringLiteral("поле")) != converted) Fail("the checked way differs");
    } catch (const core::ConversionError&) {
        refused = true;
    }
    if (refused == converted.has_value()) Fail("refused a text that converts, or took one that does not");
    if (converted) {
        if (core::FromCp1251(*converted) != text) Fail("text -> bytes -> text changed it");
        if (*converted != lossy) Fail("the lossy way differs on text that converts");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    BytesRoundTrip(bytes);
    TextRoundTrip(bytes);
    return 0;
}
