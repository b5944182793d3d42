// The shipped help text: readable as Windows-1251 and covering every command.
#include <gtest/gtest.h>
#include <QStringList>

#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/LocalFile.h"

namespace viewer {
namespace {

TEST(HelpText, IsWindows1251AndCoversEveryCommand) {
    const QByteArray bytes = testing::ReadFile(QStringLiteral(VIEWER_HELP_TXT));
    ASSERT_FALSE(bytes.isEmpty());
    // 0x98 is the one byte Windows-1251 leaves unassigned; UTF-8 Cyrillic would be full of 0xD0/0xD1 pairs
    // that decode to "Р" and "С" followed by symbols.
    EXPECT_FALSE(bytes.contains('\x98'));
    const QString text = LocalFile::decode(bytes);
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    EXPECT_FALSE(text.contains(QStringLiteral("Рѕ"))) << "help.txt looks like UTF-8";
    const QStringList required{QStringLiteral("Файл"),
                               QStringLiteral("Открыть график"),
                               QStringLiteral("Сохранить график"),
                               QStringLiteral("Выход"),
                               QStringLiteral("Сотрудники"),
                               QStringLiteral("Печать"),
                               QStringLiteral("Помощь"),
                               QStringLiteral("Всего дней отпуска"),
                               QStringLiteral("Enter"),
                               QStringLiteral("Tab"),
                               QStringLiteral("№№ Замов"),
                               QStringLiteral("ФИО"),
                               QStringLiteral("Начало"),
                               QStringLiteral("Конец"),
                               QStringLiteral(".grf"),
                               QStringLiteral("бордов"),
                               QStringLiteral("Сохранить в PDF")};
    for (const QString& word : required) {
        EXPECT_TRUE(text.contains(word)) << word.toStdString();
    }
    // Lines end with CR LF throughout, as the program's other texts do.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
}

}  // namespace
}  // namespace viewer
