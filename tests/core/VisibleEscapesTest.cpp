// The one escaping of outside text: what would act on a terminal or turn a line around is
// written out, everything a reader should see stays, and escaping twice changes nothing.
#include <gtest/gtest.h>

#include <string>

#include <QChar>
#include <QString>

#include "core/VisibleEscapes.h"
#include "fileio/VisibleText.h"

namespace core {
namespace {

// Takes a view, so a text with a zero character inside keeps its full length on the way to the
// function.
std::u16string Escaped(std::u16string_view text) { return WithVisibleEscapes(text); }

TEST(VisibleEscapes, EachKindOfCharacter) {
    struct Case {
        std::u16string text;
        std::u16string shown;
    };
    const Case cases[] = {
        {u"Иванов И. И.", u"Иванов И. И."},
        {u"--\x1b]0;PWNED\a\x1b[2J\x1b[8m.grf", u"--\\x1B]0;PWNED\\x07\\x1B[2J\\x1B[8m.grf"},
        {std::u16string(u"Iv\0an", 5), u"Iv\\x00an"},
        {u"tab\there\r\n", u"tab\\x09here\\x0D\\x0A"},
        {u"del\x7f c1\x85\x9b", u"del\\x7F c1\\x85\\x9B"},
        {u"\u202Efdp.exe", u"\\u202Efdp.exe"},
        {u"line\u2028break\u2029", u"line\\u2028break\\u2029"},
        {u"zero\u200Bwidth\uFEFF soft\u00ADhyphen", u"zero\\u200Bwidth\\uFEFF soft\\u00ADhyphen"},
        {u"isolate\u2066x\u2069", u"isolate\\u2066x\\u2069"},
        {u"tag\U000E0041", u"tag\\U000E0041"},
        {u"emoji \U0001F600 and \u00A0 nbsp", u"emoji \U0001F600 and \u00A0 nbsp"},
        {u"lone \xD800 surrogate", u"lone \\uD800 surrogate"},
        {u"back\\slash \\x1B", u"back\\slash \\x1B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.text).toStdString());
        EXPECT_EQ(Escaped(c.text), c.shown);
        // This holds only because backslashes stay untouched: were they escaped too, the \x1B of a
        // first pass would grow longer in a second.
        EXPECT_EQ(Escaped(c.shown), c.shown) << "escaping twice";
    }
}

TEST(VisibleEscapes, QtStringsGoThroughTheSameFunction) {
    // One character from each side of U+0100, so both the two-digit and the four-digit form are
    // checked through QString.
    const QString text = QStringLiteral("a") + QChar(0x1b) + QChar(0x202e) + QStringLiteral("b");
    EXPECT_EQ(fileio::WithVisibleEscapes(text), QStringLiteral("a\\x1B\\u202Eb"));
    EXPECT_EQ(fileio::WithVisibleEscapes(QStringLiteral("Петров")), QStringLiteral("Петров"));
}

}  // namespace
}  // namespace core
