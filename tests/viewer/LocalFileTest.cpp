// Reading handed-over files: only from the folders asked, never through a link out of them,
// never hanging on something that is no plain file.
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/LocalFile.h"
#include "viewer/ViewerError.h"

namespace viewer {
namespace {

using testing::WriteFile;

// Gives the message of the ViewerError that reading `name` ends in, or an empty text when the read
// succeeds. The tests look for a phrase in the result, so a file read against expectation fails
// them too. Any other exception passes through to the test.
QString ReadError(const QString& folder, const QString& name) {
    try {
        LocalFile::read(folder, name, 1024);
    } catch (const ViewerError& error) {
        return error.message();
    }
    return {};
}

TEST(LocalFile, PlainNamesOnly) {
    for (const char* good : {"help.txt", "temp.fl", "справка.txt", ".hidden", "a.b.c"}) {
        EXPECT_TRUE(LocalFile::isPlainFileName(QString::fromUtf8(good))) << good;
    }
    // "a..b" is refused although it leads to no other folder: two dots in a row are enough. The
    // backslash and the tab are refused as well.
    for (const char* bad : {"", ".", "..", "../a", "a/b", "a\\b", "/etc/passwd", "a..b", "a\tb"}) {
        EXPECT_FALSE(LocalFile::isPlainFileName(QString::fromUtf8(bad))) << bad;
    }
}

// The answer is the folder, not the path of the file, and the order of the list decides. The file
// is put into the second folder first, then into the first one, which must take over.
TEST(LocalFile, FindsTheFirstFolderThatHoldsTheFile) {
    QTemporaryDir work;
    QTemporaryDir program;
    WriteFile(QDir(program.path()).filePath(QStringLiteral("help.txt")), "program");
    EXPECT_EQ(LocalFile::findIn(QStringLiteral("help.txt"), {work.path(), program.path()}), program.path());
    WriteFile(QDir(work.path()).filePath(QStringLiteral("help.txt")), "work");
    EXPECT_EQ(LocalFile::findIn(QStringLiteral("help.txt"), {work.path(), program.path()}), work.path());
    EXPECT_FALSE(LocalFile::findIn(QStringLiteral("other.txt"), {work.path(), program.path()}));
    EXPECT_FALSE(LocalFile::findIn(QStringLiteral("../help.txt"), {work.path(), program.path()}));
}

TEST(LocalFile, LinkOutOfTheFolderIsRefused) {
    QTemporaryDir outside;
    QTemporaryDir work;
    const QString secret = QDir(outside.path()).filePath(QStringLiteral("secret.txt"));
    WriteFile(secret, "secret");
    // The first argument is what the link points to, the second the link itself.
    ASSERT_TRUE(QFile::link(secret, QDir(work.path()).filePath(QStringLiteral("help.txt"))));
    const QString message = ReadError(work.path(), QStringLiteral("help.txt"));
    EXPECT_TRUE(message.contains(QStringLiteral("за пределы папки"))) << message.toStdString();
}

TEST(LocalFile, LinkWithinTheFolderIsRead) {
    QTemporaryDir work;
    WriteFile(QDir(work.path()).filePath(QStringLiteral("real.txt")), "text");
    // A relative target is looked up from the link's own folder, so this one stays inside `work`.
    ASSERT_TRUE(QFile::link(QStringLiteral("real.txt"), QDir(work.path()).filePath(QStringLiteral("help.txt"))));
    EXPECT_EQ(LocalFile::read(work.path(), QStringLiteral("help.txt"), 1024), QByteArray("text"));
}

TEST(LocalFile, BrokenLinkIsNamed) {
    QTemporaryDir work;
    ASSERT_TRUE(QFile::link(QStringLiteral("gone.txt"), QDir(work.path()).filePath(QStringLiteral("help.txt"))));
    // The search must report a link whose target is gone. Otherwise the file would count as absent
    // and the read would have no broken link to name.
    ASSERT_TRUE(LocalFile::findIn(QStringLiteral("help.txt"), {work.path()}));
    const QString message = ReadError(work.path(), QStringLiteral("help.txt"));
    EXPECT_TRUE(message.contains(QStringLiteral("несуществующий"))) << message.toStdString();
}

// Opening a pipe to read normally waits for a writer, and none comes here. A reader that opened it
// that way would hang the test instead of failing it.
TEST(LocalFile, PipeIsRefusedWithoutWaiting) {
    QTemporaryDir work;
    const QString pipe = QDir(work.path()).filePath(QStringLiteral("hlp"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString message = ReadError(work.path(), QStringLiteral("hlp"));
    EXPECT_TRUE(message.contains(QStringLiteral("не обычный файл"))) << message.toStdString();
}

// The limit itself is still allowed: 1024 bytes are read whole, while 1025 are refused with the
// limit given in the message as 1 КБ.
TEST(LocalFile, SizeLimitHolds) {
    QTemporaryDir work;
    WriteFile(QDir(work.path()).filePath(QStringLiteral("big.txt")), QByteArray(1025, 'x'));
    WriteFile(QDir(work.path()).filePath(QStringLiteral("full.txt")), QByteArray(1024, 'x'));
    EXPECT_TRUE(ReadError(work.path(), QStringLiteral("big.txt")).contains(QStringLiteral("больше 1 КБ")));
    EXPECT_EQ(LocalFile::read(work.path(), QStringLiteral("full.txt"), 1024).size(), 1024);
}

// The last two bytes are «ё» and «Ё», which Windows-1251 keeps apart from the unbroken run of the
// other Russian letters.
TEST(LocalFile, DecodesWindows1251) {
    EXPECT_EQ(LocalFile::decode(QByteArray("\xcf\xee\xec\xee\xf9\xfc \xb8\xa8")), QStringLiteral("Помощь ёЁ"));
}

}  // namespace
}  // namespace viewer
