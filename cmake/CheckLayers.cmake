# The layer check of the window-free libraries: a source of such a library,
# or a header of the repository it includes (directly or through another),
# may not include the window: nothing of shell/, no TForm1 file, no form
# header (ui_*.h) and nothing of Qt Widgets. The walk stops at the lower
# libraries' files (platform/ and those named in STOP), which have rules of
# their own.
#
# Used two ways:
#  - at configure time, `include(cmake/CheckLayers.cmake)` then
#      qz_check_layers(<library> ROOT <source root> SOURCES <files...>
#                      [STOP <files...>] WIDGET_HEADERS <Qt Widgets include folder>)
#    for each library: the first forbidden include stops the configuration
#    with the file and the include named;
#  - as a script, for the check's own test:
#      cmake -DQZ_LAYER_LIBRARY=<name> -DQZ_LAYER_ROOT=<root>
#            -DQZ_LAYER_SOURCES=<a;b> -DQZ_LAYER_WIDGET_HEADERS=<folder>
#            -P cmake/CheckLayers.cmake
# File names are relative to the root.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# The includes of `file` (relative to `root`) as a list of "<q>name" and
# "<a>name" items (quoted and angle includes), into `out`.
function(_qz_layer_includes root file out)
  file(STRINGS "${root}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(found)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      list(APPEND found "<q>${CMAKE_MATCH_1}")
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      list(APPEND found "<a>${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Why `name`, included by a library file, is forbidden, into `out` (empty
# when it is allowed). `widgetNames` lists the headers of Qt Widgets.
function(_qz_layer_refusal name widgetNames out)
  get_filename_component(base "${name}" NAME)
  set(reason "")
  if(name MATCHES "^(\\./)?shell/")
    set(reason "the main window's folder shell/")
  elseif(base MATCHES "TForm1")
    set(reason "a file of the main window TForm1")
  elseif(base MATCHES "^ui_.*\\.h$")
    set(reason "a window form header")
  elseif(name MATCHES "^QtWidgets(/|$)")
    set(reason "Qt Widgets")
  elseif(NOT name MATCHES "/" AND base IN_LIST widgetNames)
    set(reason "Qt Widgets")
  endif()
  set(${out} "${reason}" PARENT_SCOPE)
endfunction()

function(qz_check_layers library)
  cmake_parse_arguments(ARG "" "ROOT;WIDGET_HEADERS" "SOURCES;STOP" ${ARGN})
  set(widgetNames)
  if(ARG_WIDGET_HEADERS)
    file(GLOB widgetNames RELATIVE "${ARG_WIDGET_HEADERS}" "${ARG_WIDGET_HEADERS}/*")
  endif()
  # A walk over the repository files the sources reach; `via` keeps, for
  # each file reached, the file that included it, so that a refusal names
  # the whole path.
  set(pending ${ARG_SOURCES})
  set(seen ${ARG_SOURCES})
  while(pending)
    list(POP_FRONT pending file)
    if(NOT EXISTS "${ARG_ROOT}/${file}")
      message(FATAL_ERROR "${library}: ${file} does not exist")
    endif()
    _qz_layer_includes("${ARG_ROOT}" "${file}" includes)
    get_filename_component(dir "${file}" DIRECTORY)
    foreach(item IN LISTS includes)
      string(SUBSTRING "${item}" 3 -1 name)
      _qz_layer_refusal("${name}" "${widgetNames}" reason)
      if(reason)
        set(path "")
        set(at "${file}")
        while(DEFINED _qz_via_${at})
          set(at "${_qz_via_${at}}")
          string(PREPEND path " from ${at}")
        endwhile()
        if(path)
          string(PREPEND path ", reached")
        endif()
        message(FATAL_ERROR
          "${library} knows nothing of the window, but ${file} includes ${name} (${reason})${path}")
      endif()
      # A repository file: beside the includer, or from the root.
      set(target "")
      if(item MATCHES "^<q>" AND dir AND EXISTS "${ARG_ROOT}/${dir}/${name}")
        cmake_path(SET target NORMALIZE "${dir}/${name}")
      elseif(EXISTS "${ARG_ROOT}/${name}" AND NOT IS_DIRECTORY "${ARG_ROOT}/${name}")
        cmake_path(SET target NORMALIZE "${name}")
      endif()
      if(target AND NOT target IN_LIST seen AND NOT target MATCHES "^platform/" AND NOT target IN_LIST ARG_STOP)
        list(APPEND seen "${target}")
        list(APPEND pending "${target}")
        set(_qz_via_${target} "${file}")
      endif()
    endforeach()
  endwhile()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  qz_check_layers("${QZ_LAYER_LIBRARY}" ROOT "${QZ_LAYER_ROOT}" SOURCES ${QZ_LAYER_SOURCES}
    WIDGET_HEADERS "${QZ_LAYER_WIDGET_HEADERS}")
  message(STATUS "${QZ_LAYER_LIBRARY}: no include of the window")
endif()
