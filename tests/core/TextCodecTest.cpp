// QString to and from the bytes the table and the files hold; refusing what the code page lacks.
#include <gtest/gtest.h>

#include <string>

#include <QString>

#include "core/Errors.h"
#include "fileio/TextCodec.h"

namespace fileio {
namespace {

TEST(TextCodec, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const QString text = FromCp1251(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1251(text), all);
    EXPECT_EQ(ToCp1251Lossy(text), all);
    EXPECT_EQ(ToCp1251OrThrow(text, QStringLiteral("имя")), all);
}

// 0x98 is no letter of the code page, yet it must come back from a file as it went in.
TEST(TextCodec, UnassignedByteKeepsItsPlace) {
    EXPECT_EQ(FromCp1251("\x98"), QString(QChar(0x98)));
    EXPECT_EQ(ToCp1251(QString(QChar(0x98))), std::string("\x98"));
}

TEST(TextCodec, FirstUnencodableNamesTheWholeCharacter) {
    EXPECT_EQ(FirstUnencodable(QStringLiteral("Иван")), QString());
    EXPECT_EQ(FirstUnencodable(QStringLiteral("Ива✓н中")), QStringLiteral("✓"));
    EXPECT_EQ(FirstUnencodable(QStringLiteral("a😀b")), QStringLiteral("😀"));
}

TEST(TextCodec, RussianText) {
    EXPECT_EQ(FromCp1251("\xD1\xEE\xF2\xF0\xF3\xE4\xED\xE8\xEA 1"), QStringLiteral("Сотрудник 1"));
    EXPECT_EQ(ToCp1251(QStringLiteral("Сотрудник 1")), std::string("\xD1\xEE\xF2\xF0\xF3\xE4\xED\xE8\xEA 1"));
    EXPECT_EQ(ToCp1251(QStringLiteral("€")), std::string("\x88"));
}

// An unchecked encoder writes byte 26 for such a character, which would end the file there.
TEST(TextCodec, CharacterOutsideTheCodePageIsRefused) {
    const QString texts[] = {QStringLiteral("✓"), QStringLiteral("a中b"), QStringLiteral("Zoë ✓"),
                             QString(QChar(0xD800)), QStringLiteral("😀")};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ToCp1251(text), std::nullopt);
        EXPECT_THROW(ToCp1251OrThrow(text, QStringLiteral("ФИО")), core::ConversionError);
        EXPECT_EQ(ToCp1251Lossy(text).find('\x1a'), std::string::npos);
    }
    EXPECT_EQ(ToCp1251Lossy(QStringLiteral("a✓b")), "a?b");
    EXPECT_EQ(ToCp1251Lossy(QStringLiteral("01✓03")), "01?03");
}

TEST(TextCodec, ErrorNamesWhatAndTheCharacter) {
    try {
        ToCp1251OrThrow(QStringLiteral("Иван ✓"), QStringLiteral("ФИО сотрудника 3"));
        FAIL() << "no error";
    } catch (const core::ConversionError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("ФИО сотрудника 3"), std::string::npos) << message;
        EXPECT_NE(message.find("✓"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace fileio
