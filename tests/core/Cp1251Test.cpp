// The Windows-1251 table: every byte survives a round trip, and it agrees with Qt's codec.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include "tests/core/CoreTestSupport.h"
#include "core/Cp1251.h"

namespace core {
namespace {

std::string Hex(int byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

TEST(Cp1251, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(Hex(b));
        const std::string one(1, static_cast<char>(b));
        const std::string utf8 = Cp1251ToUtf8(one);
        const std::optional<std::string> back = Utf8ToCp1251(utf8);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, one);
        EXPECT_EQ(Cp1251Byte(Cp1251CodePoint(static_cast<unsigned char>(b))), static_cast<char>(b));
        all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(Cp1251, AgreesWithQtsCodec) {
    QStringDecoder decoder("windows-1251");
    ASSERT_TRUE(decoder.isValid());
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) {
            continue;  // unassigned in the code page; we keep it as U+0098
        }
        SCOPED_TRACE(Hex(b));
        const char byte = static_cast<char>(b);
        const QString qt = decoder.decode(QByteArray(&byte, 1));
        ASSERT_EQ(qt.size(), 1);
        EXPECT_EQ(static_cast<char32_t>(qt.at(0).unicode()), Cp1251CodePoint(static_cast<unsigned char>(b)));
        EXPECT_EQ(Cp1251ToUtf8(std::string(1, byte)), qt.toStdString());
    }
    EXPECT_EQ(Cp1251CodePoint(0x98), U'\u0098');
}

TEST(Cp1251, KnownCharacters) {
    EXPECT_EQ(Cp1251ToUtf8("\xD1\xEE\xF2\xF0\xF3\xE4\xED\xE8\xEA 1"), "Сотрудник 1");
    EXPECT_EQ(Utf8ToCp1251("Ёё№€"), std::optional<std::string>("\xA8\xB8\xB9\x88"));
    EXPECT_EQ(Cp1251Byte(U'€'), std::optional<char>('\x88'));
    EXPECT_EQ(Cp1251Byte(U'A'), std::optional<char>('A'));
}

TEST(Cp1251, CharactersOutsideTheCodePageAreRefused) {
    // Also no valid UTF-8: a lone lead byte, truncated sequences, overlong forms of NUL, ";" and "/",
    // an encoded surrogate and a code point past U+10FFFF.
    for (const char* text : {"✓", "中", "a✓b", "ä", "😀", "\xFF", "\xD0", "\xC0\x80", "\xC0\xBB", "\xE0\x80\xAF",
                             "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
        SCOPED_TRACE(coretest::Escaped(text));
        EXPECT_EQ(Utf8ToCp1251(text), std::nullopt);
    }
    for (const char32_t cp : {U'✓', U'中', U'ä', U'\u0100', U'\U0001F600'}) {
        EXPECT_EQ(Cp1251Byte(cp), std::nullopt) << static_cast<unsigned>(cp);
    }
}

}  // namespace
}  // namespace core
