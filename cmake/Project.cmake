# Shared build settings: warnings, sanitizers, precompiled headers, test
# registration.

set(QZ_WARNINGS -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor -Wno-missing-field-initializers)

# The checked build: AddressSanitizer (with leak detection) and
# UndefinedBehaviorSanitizer over every target; any undefined behaviour
# stops the program. Run it with
#   BUILD_DIR=build-asan QZ_SANITIZE=ON scripts/test
option(QZ_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QZ_SANITIZE)
  set(QZ_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${QZ_SANITIZE_FLAGS})
  add_link_options(${QZ_SANITIZE_FLAGS})
  # The test programs' sanitizer options and leak suppressions.
  set(QZ_SANITIZE_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp)
  set_source_files_properties(${QZ_SANITIZE_TEST_SOURCES} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endif()

# Precompiled headers. Each set is compiled once, by its host target, and
# reused by every target built with the same settings:
#  - widgets: the program's libraries, both programs and the benchmarks
#    (host qzplatform);
#  - core: Qt Core and Gui only, for Flipreel's window-free GIF library
#    (host flipreelgif), which never sees Qt Widgets;
#  - tests: the widget set with GoogleTest and Qt Test (host qztestsupport).
# qzfiles, one source file that needs Qt Core alone, has none.
set(QZ_PCH_CORE
  <algorithm> <array> <cstdint> <cstring> <functional> <memory> <string> <vector>
  <QtCore/QString> <QtCore/QStringList> <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo>
  <QtGui/QImage> <QtGui/QPainter> <QtGui/QColor>)
set(QZ_PCH_WIDGETS ${QZ_PCH_CORE}
  <QtWidgets/QWidget> <QtWidgets/QMainWindow> <QtWidgets/QLabel> <QtWidgets/QPushButton>)
set(QZ_PCH_TESTS ${QZ_PCH_WIDGETS} <gtest/gtest.h> <QtTest/QTest>
  "${CMAKE_SOURCE_DIR}/tests/support/qt_printers.h")
set(QZ_PCH_HOST_WIDGETS qzplatform)
set(QZ_PCH_HOST_CORE flipreelgif)
set(QZ_PCH_HOST_TESTS qztestsupport)

function(qz_target_defaults target)
  target_compile_options(${target} PRIVATE ${QZ_WARNINGS})
endfunction()

# qz_precompiled_headers(target WIDGETS|CORE|TESTS): the target compiles the
# set when it is the set's host, and reuses the host's otherwise.
function(qz_precompiled_headers target set)
  if(target STREQUAL "${QZ_PCH_HOST_${set}}")
    target_precompile_headers(${target} PRIVATE ${QZ_PCH_${set}})
  else()
    target_precompile_headers(${target} REUSE_FROM ${QZ_PCH_HOST_${set}})
  endif()
endfunction()

# qz_add_test_suite(NAME dir LIBS ...): one GoogleTest executable built from
# every .cpp in tests/<dir>, registered with ctest (one ctest entry per test).
function(qz_add_test_suite name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  file(GLOB_RECURSE qrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.qrc)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${qrcs} ${QZ_SANITIZE_TEST_SOURCES})
  target_link_libraries(${name} PRIVATE qztestsupport ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  qz_target_defaults(${name})
  qz_precompiled_headers(${name} TESTS)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QZ_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

include(GoogleTest)
