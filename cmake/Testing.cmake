# How the test programs are built and entered into ctest, in the program's build and in the
# sanitizer build alike.
find_package(GTest REQUIRED)
include(GoogleTest)

# Test programs without windows, and those with.
vp_pch_family(gtest
  HEADERS <gtest/gtest.h> <array> <optional> <string> <string_view> <vector>
  LINK GTest::gtest Qt6::Core
  OPTIONS ${VP_TEST_CODE_OPTIONS})
vp_pch_family(gtest_qt
  HEADERS <gtest/gtest.h> <QApplication> <QByteArray> <QDir> <QFile> <QString> <QStringList>
          <QTemporaryDir> <QWidget> <array> <functional> <optional> <string> <string_view> <vector>
  LINK GTest::gtest Qt6::Widgets
  OPTIONS ${VP_TEST_CODE_OPTIONS})

# A test program is one ctest entry, named by its layer ("core", "window"), or a few entries
# ("window.1" ...) when it is long enough to keep both processors busy: a process for every test
# would start the program, and its QApplication, hundreds of times over. GoogleTest's brief output
# shows only what failed, each failing test by name with its assertion output; pick tests with
# GTEST_FILTER or the program's --gtest_filter. With -DVP_CTEST_EACH_TEST=ON every test is an
# entry of its own again, named <layer>.<suite>.<test>.
option(VP_CTEST_EACH_TEST "One ctest entry per GoogleTest test instead of per test program" OFF)

# vp_add_gtest(<target> <name> [SHARDS <n>] [COST <seconds>] [ENVIRONMENT <VAR=value>...])
# COST is about how long the whole program runs, so that ctest starts the long ones first.
function(vp_add_gtest target name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SHARDS;COST" "ENVIRONMENT")
  if(VP_FUZZ)
    # Any report of the sanitizers fails the test, leaks included.
    list(APPEND arg_ENVIRONMENT ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
         UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1)
  endif()
  if(VP_CTEST_EACH_TEST)
    set(properties)
    if(arg_ENVIRONMENT)
      set(properties PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
    endif()
    gtest_discover_tests(${target} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 ${properties})
    return()
  endif()
  if(NOT arg_SHARDS)
    set(arg_SHARDS 1)
  endif()
  if(NOT arg_COST)
    set(arg_COST 1)
  endif()
  math(EXPR last "${arg_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test ${name})
    set(environment ${arg_ENVIRONMENT})
    if(arg_SHARDS GREATER 1)
      math(EXPR number "${shard} + 1")
      set(test ${name}.${number})
      list(APPEND environment GTEST_TOTAL_SHARDS=${arg_SHARDS} GTEST_SHARD_INDEX=${shard})
    endif()
    add_test(NAME ${test} COMMAND ${target} --gtest_brief=1)
    math(EXPR cost "${arg_COST} * 100 / ${arg_SHARDS}")
    set_tests_properties(${test} PROPERTIES COST ${cost})
    if(environment)
      set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
    endif()
  endforeach()
endfunction()

