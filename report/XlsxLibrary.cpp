#include "report/XlsxLibrary.h"

#include <dlfcn.h>

namespace report {

namespace {

std::string LoaderError() {
    const char* error = ::dlerror();
    return error != nullptr ? error : "причина неизвестна";
}

}  // namespace

XlsxLibrary::XlsxLibrary(const char* soname) {
    void* const library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        failure_ = "не загружается библиотека для записи XLSX (" + LoaderError() + ")";
        return;
    }
    XlsxCalls calls;
    // A library without one of the calls is refused whole; one with all of them is kept for the
    // rest of the process, as nothing made with it may outlive its code.
#define REPORT_XLSX_LOOKUP(name)                                                              \
    calls.name = reinterpret_cast<decltype(calls.name)>(::dlsym(library, #name));             \
    if (calls.name == nullptr) {                                                              \
        failure_ = "в библиотеке для записи XLSX нет нужной функции (" + LoaderError() + ")"; \
        ::dlclose(library);                                                                   \
        return;                                                                               \
    }
    REPORT_XLSX_CALLS(REPORT_XLSX_LOOKUP)
#undef REPORT_XLSX_LOOKUP
    calls_ = calls;
}

const XlsxLibrary& XlsxLibrary::Shared() {
    static const XlsxLibrary shared(kXlsxLibraryName);
    return shared;
}

}  // namespace report
