# Shared build settings: warnings, precompiled headers, test registration.

set(QZ_WARNINGS -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor -Wno-missing-field-initializers)

set(QZ_PCH_HEADERS
  <algorithm> <array> <cstdint> <cstring> <functional> <memory> <string> <vector>
  <QtCore/QString> <QtCore/QStringList> <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo>
  <QtGui/QImage> <QtGui/QPainter> <QtGui/QColor>
  <QtWidgets/QWidget> <QtWidgets/QMainWindow> <QtWidgets/QLabel> <QtWidgets/QPushButton>)

function(qz_target_defaults target)
  target_compile_options(${target} PRIVATE ${QZ_WARNINGS})
  target_precompile_headers(${target} PRIVATE ${QZ_PCH_HEADERS})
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
  add_executable(${name} ${srcs} ${qrcs})
  target_link_libraries(${name} PRIVATE qztestsupport ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  qz_target_defaults(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QZ_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

include(GoogleTest)
