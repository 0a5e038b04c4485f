# Shared build settings: warnings, sanitizers, precompiled headers, test
# registration.

set(QZ_WARNINGS -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor -Wno-missing-field-initializers)
# clang (the fuzz build) knows no -Wshadow=local.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND QZ_WARNINGS -Wno-unknown-warning-option)
endif()

# Debug information. A build without it (the test command's) compiles about a
# quarter faster; its code is the same (-g0 only drops the -g of
# RelWithDebInfo, the optimisation stays).
option(QZ_DEBUG_INFO "Compile with debug information" ON)
if(NOT QZ_DEBUG_INFO)
  add_compile_options(-g0)
endif()

# Unity build: each library and test program compiles its sources in batches
# of QZ_UNITY_BATCH_SIZE, so the headers are read once a batch instead of once
# a source (the test command's clean build is about twice as cheap; an
# edit recompiles its whole batch, so working builds keep it off). Names local
# to a source file (static functions, anonymous namespaces) must therefore be
# unique within their target.
option(QZ_UNITY_BUILD "Compile each target's sources in batches" OFF)
set(QZ_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per batch of the unity build")
# A batch includes its sources, so GCC takes a source's anonymous namespace
# for a header's and warns about every class that uses one of its types.
if(QZ_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

# lld links the big test programs several times faster than the default
# linker; used wherever it is installed.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" QZ_HAVE_LLD)
if(QZ_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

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
#  - core: the window-free libraries (host qzeffects_core), which see no
#    header of Qt Widgets;
#  - widgets: the program's libraries, both programs and the benchmarks
#    (host qzplatform);
#  - tests: the widget set with GoogleTest and Qt Test (host qztestsupport).
# qzfiles, one source file that needs Qt Core alone, has none; nor has
# flipreelgif, Flipreel's window-free GIF library: its few sources build as
# fast without one, and it never sees Qt Widgets.
set(QZ_PCH_CORE
  <algorithm> <array> <cstdint> <cstring> <functional> <memory> <string> <vector>
  <QtCore/QString> <QtCore/QStringList> <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo>
  <QtGui/QImage> <QtGui/QPainter> <QtGui/QColor>)
set(QZ_PCH_WIDGETS ${QZ_PCH_CORE}
  <QtWidgets/QWidget> <QtWidgets/QMainWindow> <QtWidgets/QLabel> <QtWidgets/QPushButton>)
set(QZ_PCH_TESTS ${QZ_PCH_WIDGETS} <gtest/gtest.h> <QtTest/QTest>
  "${CMAKE_SOURCE_DIR}/tests/support/qt_printers.h")
set(QZ_PCH_HOST_CORE qzeffects_core)
set(QZ_PCH_HOST_WIDGETS qzplatform)
set(QZ_PCH_HOST_TESTS qztestsupport)

function(qz_target_defaults target)
  target_compile_options(${target} PRIVATE ${QZ_WARNINGS})
  if(QZ_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QZ_UNITY_BATCH_SIZE})
  endif()
endfunction()

# qz_no_moc(target): for the tests, benchmarks and the programs' main files,
# which declare no Q_OBJECT class: without it each would compile an empty moc file (a whole load of the
# precompiled header). A test that needs moc after all drops this call.
function(qz_no_moc target)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
endfunction()

# qz_precompiled_headers(target WIDGETS|TESTS): the target compiles the
# set when it is the set's host, and reuses the host's otherwise.
function(qz_precompiled_headers target set)
  if(target STREQUAL "${QZ_PCH_HOST_${set}}")
    target_precompile_headers(${target} PRIVATE ${QZ_PCH_${set}})
  else()
    target_precompile_headers(${target} REUSE_FROM ${QZ_PCH_HOST_${set}})
  endif()
endfunction()

# The window-free libraries of the main program.
include(${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)
# The headers of Qt Widgets, which those libraries may not include.
get_target_property(QZ_QT_INCLUDE_DIRS Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
set(QZ_WIDGET_HEADERS_DIR "")
foreach(dir IN LISTS QZ_QT_INCLUDE_DIRS)
  if(dir MATCHES "/QtWidgets$" AND IS_DIRECTORY "${dir}")
    set(QZ_WIDGET_HEADERS_DIR "${dir}")
  endif()
endforeach()
if(NOT QZ_WIDGET_HEADERS_DIR)
  message(FATAL_ERROR "The layer check finds no include folder of Qt Widgets in ${QZ_QT_INCLUDE_DIRS}")
endif()

# qz_window_free_library(NAME [LIBS lower libraries...] SOURCES files...):
# a static library of one folder's algorithms, which take pictures and
# values and give pictures and values. It links the platform, Qt Core and
# Gui and the libraries named; the configuration stops when one of its
# files (relative to the source root), or a header of the repository it
# reaches, includes the window. The texts' files (QZ_TEXTS_FILES) are a
# lower library: the check does not walk into them.
function(qz_window_free_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  qz_check_layers(${name} ROOT ${CMAKE_SOURCE_DIR} SOURCES ${ARG_SOURCES} STOP ${QZ_TEXTS_FILES}
    WIDGET_HEADERS ${QZ_WIDGET_HEADERS_DIR})
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE paths)
  add_library(${name} STATIC ${paths})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} qzplatform Qt6::Core Qt6::Gui)
  qz_target_defaults(${name})
  qz_no_moc(${name})
  qz_precompiled_headers(${name} CORE)
  set_property(GLOBAL APPEND PROPERTY QZ_WINDOW_FREE_LIBRARIES ${name})
  set_property(GLOBAL APPEND PROPERTY QZ_WINDOW_FREE_SOURCES ${paths})
  set_property(GLOBAL PROPERTY QZ_LIBRARY_FILES_${name} ${ARG_SOURCES})
  set_property(GLOBAL PROPERTY QZ_LIBRARY_LINKS_${name} ${ARG_LIBS})
endfunction()

# qz_write_layer_manifest(file texts textFiles): the window-free libraries
# as the include scan of the tests reads them: a "library <name>" line, a
# "links <names>" line and one "file <path>" line per file, the texts'
# library first.
function(qz_write_layer_manifest file texts textFiles)
  set(text "library ${texts}\nlinks\n")
  foreach(f IN LISTS textFiles)
    string(APPEND text "file ${f}\n")
  endforeach()
  get_property(libraries GLOBAL PROPERTY QZ_WINDOW_FREE_LIBRARIES)
  foreach(library IN LISTS libraries)
    get_property(files GLOBAL PROPERTY QZ_LIBRARY_FILES_${library})
    get_property(links GLOBAL PROPERTY QZ_LIBRARY_LINKS_${library})
    list(JOIN links " " links)
    string(APPEND text "library ${library}\nlinks ${links}\n")
    foreach(f IN LISTS files)
      string(APPEND text "file ${f}\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT "${file}" CONTENT "${text}" @ONLY)
endfunction()

# qz_add_test_suite(NAME dir LIBS ...): one GoogleTest executable built from
# every .cpp in tests/<dir> but those of QZ_WINDOW_FREE_TESTS (which a test
# program of the window-free libraries builds), registered with ctest (one
# ctest entry per test).
function(qz_add_test_suite name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  file(GLOB_RECURSE qrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.qrc)
  list(TRANSFORM QZ_WINDOW_FREE_TESTS PREPEND ${CMAKE_SOURCE_DIR}/tests/ OUTPUT_VARIABLE windowFree)
  if(windowFree)
    list(REMOVE_ITEM srcs ${windowFree})
  endif()
  if(NOT srcs)
    return()
  endif()
  qz_add_test_program(${name} SOURCES ${srcs} ${qrcs} LIBS ${ARG_LIBS})
endfunction()

# qz_add_test_program(NAME SOURCES files... LIBS ...): one GoogleTest
# executable of the sources named, registered with ctest.
function(qz_add_test_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${QZ_SANITIZE_TEST_SOURCES})
  target_link_libraries(${name} PRIVATE qztestsupport ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  qz_target_defaults(${name})
  qz_no_moc(${name})
  qz_precompiled_headers(${name} TESTS)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QZ_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

include(GoogleTest)
