# How the build keeps its time down without changing what it builds.
#
# Precompiled headers: the Qt and GoogleTest headers that nearly every source of a target includes
# anyway are parsed once per family of targets instead of once per source. A family shares one
# header built by a small donor library whose compile flags and definitions match its members',
# so GCC takes the shared header (it warns through -Winvalid-pch when it does not). QtTest's
# headers stay out: Qt defines a different test folder for every test program. The Qt-free core
# has none, so nothing of Qt can creep into it.
option(VP_PCH "Precompile the common Qt and GoogleTest headers" ON)

# The families of the libraries on QtCore alone and on QtGui, and of the Qt windows and theirs.
set(VP_QTCORE_PCH_HEADERS <QByteArray> <QDir> <QFile> <QFileInfo> <QObject> <QString> <QStringList> <functional>
                          <memory> <optional> <string> <vector>)
set(VP_QTGUI_PCH_HEADERS ${VP_QTCORE_PCH_HEADERS} <QColor> <QFont> <QPainter> <QPdfWriter>)
set(VP_QT_PCH_HEADERS <QApplication> <QByteArray> <QDir> <QFile> <QObject> <QString> <QStringList> <QWidget>
                      <functional> <memory> <string> <vector>)

set(vp_pch_source ${CMAKE_BINARY_DIR}/vp_pch_donor.cpp)
file(CONFIGURE OUTPUT ${vp_pch_source} CONTENT "// Only builds the precompiled header of its family.\n")

# Test code is built to compile quickly rather than to run quickly: a test program spends its
# time in the libraries it tests, which keep the build's own optimisation, and GoogleTest's
# macros at -O2 with full debug information take twice as long to compile. Line tables stay, so
# a failing test still has a readable backtrace.
set(VP_TEST_CODE_OPTIONS "$<$<CONFIG:RelWithDebInfo>:-Og;-g1>")

# Test sources are compiled a few at a time as one unit: the Qt and GoogleTest templates they
# all use are instantiated once per unit instead of once per source. Only test code: every
# source of the program itself is still compiled on its own, so none leans on another's
# includes. -DVP_UNITY_TESTS=OFF compiles each test source alone too.
option(VP_UNITY_TESTS "Compile test sources a few at a time as one unit" ON)
set(VP_UNITY_TEST_BATCH 8)

# vp_test_code(<target>): the build settings of a test program's own sources. Test code declares
# no QObject classes of its own, so it has nothing for moc: without it a test program is spared
# the moc step and a source compiled only to hold moc's (empty) output.
function(vp_test_code target)
  target_compile_options(${target} PRIVATE ${VP_TEST_CODE_OPTIONS})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${VP_UNITY_TESTS} UNITY_BUILD_BATCH_SIZE ${VP_UNITY_TEST_BATCH}
                                             AUTOMOC OFF)
endfunction()

# vp_pch_family(<name> HEADERS <header>... LINK <library>... [OPTIONS <option>...]): the donor of
# family <name>; OPTIONS are the compile options its members add to the build's own.
function(vp_pch_family name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LINK;OPTIONS")
  if(NOT VP_PCH)
    return()
  endif()
  add_library(vp_pch_${name} STATIC EXCLUDE_FROM_ALL ${vp_pch_source})
  target_link_libraries(vp_pch_${name} PRIVATE vp_defaults ${arg_LINK})
  target_compile_options(vp_pch_${name} PRIVATE ${arg_OPTIONS})
  set_target_properties(vp_pch_${name} PROPERTIES AUTOMOC OFF)
  target_precompile_headers(vp_pch_${name} PRIVATE ${arg_HEADERS})
endfunction()

# vp_use_pch(<target> <family>)
# GCC before 13 drops the diagnostic pragmas of a precompiled header, among them those by which
# the standard library silences GCC's false -Warray-bounds and -Wstringop-* reports inside its
# own std::string copies (char_traits.h); test code, which builds strings freely, then gets
# dozens of them. For the test families they are turned off as that header meant; the program's
# own libraries keep them.
function(vp_use_pch target family)
  if(NOT VP_PCH)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM vp_pch_${family})
  if(family MATCHES "^gtest" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

# A faster linker than the default one where the toolchain has it: each test program links in
# about a third of the time. The sanitizer build keeps the default one, since gold warns about
# AddressSanitizer's own local symbols at every link.
if(NOT VP_FUZZ)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=gold VP_HAVE_GOLD_LINKER)
  if(VP_HAVE_GOLD_LINKER)
    add_link_options(-fuse-ld=gold)
  endif()
endif()
