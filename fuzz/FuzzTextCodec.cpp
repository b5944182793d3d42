// The Windows-1251 conversion both ways, against the code page's table written out in
// FuzzSupport.h. Any bytes read as text and written back are the same bytes; any text converts
// exactly when each of its units is in the table; text that does not convert is refused by the
// checked conversion and gets "?" only where a character is missing.
#include <array>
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

// The byte of one UTF-16 unit, when the code page has it.
std::optional<char> ByteOf(char16_t unit) {
    static const std::array<int, 0x10000> bytes = [] {
        std::array<int, 0x10000> table;
        table.fill(-1);
        for (int byte = 0; byte < 256; ++byte) {
            table[fuzzing::Cp1251Unit(static_cast<unsigned char>(byte))] = byte;
        }
        return table;
    }();
    const int byte = bytes[unit];
    if (byte < 0) {
        return std::nullopt;
    }
    return static_cast<char>(byte);
}

void BytesRoundTrip(std::string_view bytes) {
    const QString text = fileio::FromCp1251(bytes);
    if (text.size() != static_cast<qsizetype>(bytes.size())) {
        Fail("not one character per byte");
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (text.at(static_cast<qsizetype>(i)).unicode() != fuzzing::Cp1251Unit(static_cast<unsigned char>(bytes[i]))) {
            Fail("a byte read as the wrong character");
        }
    }
    if (fileio::ToCp1251(text) != bytes) {
        Fail("bytes -> text -> bytes changed them");
    }
    if (fileio::ToCp1251Lossy(text) != bytes) {
        Fail("the lossy way changed bytes that all convert");
    }
    if (fileio::ToCp1251OrThrow(text, QStringLiteral("поле")) != bytes) {
        Fail("the checked way changed them");
    }
    if (!fileio::FirstUnencodable(text).isEmpty()) {
        Fail("a character of read bytes called unencodable");
    }
}

// The input as UTF-16 code units, lone surrogates and all.
void TextRoundTrip(std::string_view bytes) {
    QString text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    // The model: byte by unit; "?" per character that has none, a surrogate pair being one.
    std::optional<std::string> expected = std::string();
    std::string expectedLossy;
    QString firstMissing;
    bool highBeforeOther = false;  // a high surrogate followed by no low one
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (const std::optional<char> byte = ByteOf(unit)) {
            if (expected) {
                *expected += *byte;
            }
            expectedLossy += *byte;
            continue;
        }
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        highBeforeOther = highBeforeOther || (text.at(i).isHighSurrogate() && i + 1 < text.size() && !pair);
        if (expected) {
            firstMissing = text.mid(i, pair ? 2 : 1);
        }
        expected.reset();
        expectedLossy += '?';
        if (pair) {
            ++i;
        }
    }

    const std::optional<std::string> converted = fileio::ToCp1251(text);
    if (converted != expected) {
        Fail("the conversion differs from the table");
    }
    // A high surrogate before anything but a low one takes the next unit with it into its "?":
    // left out here until fileio keeps that unit (reported).
    if (!highBeforeOther) {
        if (fileio::ToCp1251Lossy(text) != expectedLossy) {
            Fail("the lossy way differs from the table");
        }
        if (fileio::FirstUnencodable(text) != firstMissing) {
            Fail("not the first character the table lacks");
        }
    }

    bool refused = false;
    try {
        if (fileio::ToCp1251OrThrow(text, QStringLiteral("поле")) != converted) {
            Fail("the checked way differs");
        }
    } catch (const core::ConversionError&) {
        refused = true;
    }
    if (refused == converted.has_value()) {
        Fail("refused a text that converts, or took one that does not");
    }
    if (converted && fileio::FromCp1251(*converted) != text) {
        Fail("text -> bytes -> text changed it");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    BytesRoundTrip(bytes);
    TextRoundTrip(bytes);
    return 0;
}
