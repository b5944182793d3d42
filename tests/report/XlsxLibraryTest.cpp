// The XLSX writer loaded on first use: the program's own library, and the clear refusal of one
// that is missing or is not the writer.
#include <gtest/gtest.h>

#include "report/XlsxLibrary.h"

namespace report {
namespace {

TEST(XlsxLibrary, TheProgramsWriterLoadsWithEveryCall) {
    const XlsxLibrary& library = XlsxLibrary::Shared();
    EXPECT_TRUE(library.Loaded()) << library.Failure();
}

TEST(XlsxLibrary, ALibraryItCannotUseIsRefusedWithTheReason) {
    struct RefusalCase {
        const char* soname;
        const char* reason;
        const char* named;  // what the loader's words name
    };
    const RefusalCase cases[] = {
        {"libvp-no-such-writer.so.4", "не загружается библиотека для записи XLSX", "libvp-no-such-writer.so.4"},
        // A library that loads but is not the writer.
        {"libz.so.1", "в библиотеке для записи XLSX нет нужной функции", "workbook_new_opt"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.soname);
        const XlsxLibrary library(c.soname);
        EXPECT_FALSE(library.Loaded());
        EXPECT_NE(library.Failure().find(c.reason), std::string::npos) << library.Failure();
        EXPECT_NE(library.Failure().find(c.named), std::string::npos) << library.Failure();
    }
}

}  // namespace
}  // namespace report
