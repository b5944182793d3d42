// The request file "hlp": what is taken, and every way it can be broken.
#include <cctype>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/ViewerError.h"
#include "viewer/ViewerRequest.h"

namespace viewer {
namespace {

using testing::Cp1251;
using testing::WriteFile;

// Feeds request texts to ViewerRequest, first as bytes through parse and then as real files
// through readFrom. A table of cases drives one parameterised test, where a case either lists the
// fields to be read or words of the error message. The tests after it cover what only a folder on
// disk can show: a missing file, a folder in its place, too large a file and a complete request.
struct RequestCase {
    const char* label;
    const char* text;  // UTF-8 here, written to the file in Windows-1251
    // Either what is read...
    std::optional<RequestKind> kind;
    // The file name and title are compared only when kind is set; in the error cases they are not
    // looked at.
    const char* fileName;
    const char* title;
    // ...or words the message to the user must hold.
    const char* error;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// RequestCase. Without it a failure would print the struct's raw bytes instead of the label.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.label; }

class RequestParse : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestParse, ReadsOrExplains) {
    const RequestCase& c = GetParam();
    const QByteArray bytes = Cp1251(QString::fromUtf8(c.text));
    // The presence of a kind chooses the branch: with one, parse must succeed and all three fields
    // must match; without one, it must throw.
    if (c.kind) {
        const ViewerRequest request = ViewerRequest::parse(bytes, QStringLiteral("hlp"));
        EXPECT_EQ(request.kind(), *c.kind);
        EXPECT_EQ(request.fileName(), QString::fromUtf8(c.fileName));
        EXPECT_EQ(request.title(), QString::fromUtf8(c.title));
        return;
    }
    try {
        // The second argument is the name to quote in messages. A path different from the plain
        // name above shows that the message repeats what the caller passed.
        ViewerRequest::parse(bytes, QStringLiteral("/work/hlp"));
        FAIL() << "no error for " << c.label;
    } catch (const ViewerError& error) {
        // Only a telling fragment is required, so the rest of the wording can change without
        // touching the table.
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.error))) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("«/work/hlp»"))) << error.message().toStdString();
    }
}

constexpr auto kPrint = RequestKind::Print;
constexpr auto kHelp = RequestKind::Help;

// The first line splits at its first plus, so "a.txt+один+два" gives the file a.txt and the title
// "один+два". The second line must be exactly 1 for print or 0 for help; "01" is refused, so the
// flag is not compared as a number. Further lines are ignored, and the line end after the flag may
// be missing. File names that hold a folder part, or are themselves "." or "..", are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestParse,
    ::testing::Values(
        RequestCase{"print request", "temp.fl+График отпусков\r\n1\r\n", kPrint, "temp.fl", "График отпусков", ""},
        RequestCase{"help request", "help.txt+Помощь\r\n0\r\n", kHelp, "help.txt", "Помощь", ""},
        RequestCase{"lines ended by LF alone", "help.txt+Помощь\n0\n", kHelp, "help.txt", "Помощь", ""},
        RequestCase{"no line end after the flag", "temp.fl+График\r\n1", kPrint, "temp.fl", "График", ""},
        RequestCase{"a plus inside the title", "a.txt+один+два\r\n0\r\n", kHelp, "a.txt", "один+два", ""},
        RequestCase{"empty title", "help.txt+\r\n0\r\n", kHelp, "help.txt", "", ""},
        RequestCase{"lines after the second ignored", "help.txt+Помощь\r\n0\r\nлишнее\r\n", kHelp, "help.txt", "Помощь",
                    ""},
        RequestCase{"empty file", "", std::nullopt, "", "", "пуст"},
        RequestCase{"only line ends", "\r\n\r\n", std::nullopt, "", "", "пуст"},
        RequestCase{"no plus", "temp.fl График отпусков\r\n1\r\n", std::nullopt, "", "", "нет знака «+»"},
        RequestCase{"empty file name", "+Помощь\r\n0\r\n", std::nullopt, "", "", "не указано имя файла"},
        RequestCase{"blank file name", "   +Помощь\r\n0\r\n", std::nullopt, "", "", "не указано имя файла"},
        RequestCase{"parent folder", "../secret.txt+Помощь\r\n0\r\n", std::nullopt, "", "", "недопустимо"},
        RequestCase{"bare parent folder", "..+Помощь\r\n0\r\n", std::nullopt, "", "", "недопустимо"},
        RequestCase{"absolute path", "/etc/passwd+Помощь\r\n0\r\n", std::nullopt, "", "", "недопустимо"},
        RequestCase{"subfolder", "docs/help.txt+Помощь\r\n0\r\n", std::nullopt, "", "", "недопустимо"},
        RequestCase{"backslash", "..\\help.txt+Помощь\r\n0\r\n", std::nullopt, "", "", "недопустимо"},
        RequestCase{"current folder", ".+Помощь\r\n0\r\n", std::nullopt, "", "", "недопустимо"},
        RequestCase{"no second line", "help.txt+Помощь\r\n", std::nullopt, "", "", "нет второй строки"},
        RequestCase{"empty second line", "help.txt+Помощь\r\n\r\n", std::nullopt, "", "", "нет второй строки"},
        RequestCase{"flag 2", "temp.fl+График\r\n2\r\n", std::nullopt, "", "", "«2», а нужно 1"},
        RequestCase{"flag 01", "temp.fl+График\r\n01\r\n", std::nullopt, "", "", "«01», а нужно 1"},
        RequestCase{"flag as a word", "temp.fl+График\r\nпечать\r\n", std::nullopt, "", "", "а нужно 1"}),
    [](const ::testing::TestParamInfo<RequestCase>& info) {
        // Test names may hold only letters, digits and underscores, so "flag 2" becomes "flag_2".
        // Labels must still differ after this change, because GoogleTest rejects duplicate names.
        std::string name = info.param.label;
        for (char& c : name) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char may hold outside ASCII.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST(RequestFile, MissingFileNamesTheFolder) {
    QTemporaryDir dir;
    try {
        // The new folder is empty, so readFrom has nothing to open.
        ViewerRequest::readFrom(dir.path());
        FAIL() << "no error without hlp";
    } catch (const ViewerError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Не найден файл запроса")))
            << error.message().toStdString();
        // The message must give the full path, folder included, so the user can see where the file
        // was looked for.
        EXPECT_TRUE(error.message().contains(QDir(dir.path()).filePath(QStringLiteral("hlp"))));
    }
}

TEST(RequestFile, FolderNamedLikeTheFileIsRefused) {
    QTemporaryDir dir;
    // A folder passes a plain check that the name exists, so this case needs its own message,
    // apart from the one for a missing file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("hlp")));
    try {
        ViewerRequest::readFrom(dir.path());
        FAIL() << "a folder was read as the request";
    } catch (const ViewerError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("это папка"))) << error.message().toStdString();
    }
}

// The request at the start is valid and the 65536 spaces form a third line, which parse would
// ignore. The size is therefore the only reason to refuse it.
TEST(RequestFile, OversizedFileIsRefused) {
    QTemporaryDir dir;
    WriteFile(QDir(dir.path()).filePath(QStringLiteral("hlp")),
              Cp1251(QStringLiteral("help.txt+Помощь\r\n0\r\n")) + QByteArray(64 * 1024, ' '));
    EXPECT_THROW(ViewerRequest::readFrom(dir.path()), ViewerError);
}

// The title is given as raw bytes instead of going through Cp1251, so an error in that helper
// can't hide one in the reader's decoding.
TEST(RequestFile, ReadsWhatTheMainProgramWrites) {
    QTemporaryDir dir;
    // The exact bytes of a print request: Windows-1251, CR LF.
    WriteFile(QDir(dir.path()).filePath(QStringLiteral("hlp")),
              QByteArray("temp.fl+\xc3\xf0\xe0\xf4\xe8\xea \xee\xf2\xef\xf3\xf1\xea\xee\xe2\r\n1\r\n"));
    const ViewerRequest request = ViewerRequest::readFrom(dir.path());
    EXPECT_EQ(request.kind(), RequestKind::Print);
    EXPECT_EQ(request.fileName(), QStringLiteral("temp.fl"));
    // Compared whole, so a carriage return left at the end of the title would fail here.
    EXPECT_EQ(request.title(), QStringLiteral("График отпусков"));
}

}  // namespace
}  // namespace viewer
