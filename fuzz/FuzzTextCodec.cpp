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

#include "core/Cp1251.h"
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
    if (text.toStdString() != core::Cp1251ToUtf8(bytes)) Fail("QString and the core's UTF-8 table differ");
}

// The input as UTF-16 code units, lone surrogates and all.
void TextRoundTrip(std::string_view bytes) {
    QString text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    const std::optional<std::string> converted = core::ToCp1251(text);
    // A lone surrogate has no UTF-8 form (Qt writes "?" for it), so only whole text compares.
    if (text.isValidUtf16() && converted != core::Utf8ToCp1251(text.toStdString())) {
        Fail("QString and the core's UTF-8 table differ");
    }
    if (!text.isValidUtf16() && converted) Fail("a lone surrogate converted");

    const std::string lossy = core::ToCp1251Lossy(text);
    if (lossy.size() != static_cast<std::size_t>(text.size())) Fail("the lossy way is not one byte per unit");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::optional<char> byte = core::Cp1251Byte(text.at(i).unicode());
        if (lossy[static_cast<std::size_t>(i)] != byte.value_or('?')) Fail("a lossy byte is wrong");
    }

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
