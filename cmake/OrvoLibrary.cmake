# orvo_library(<target> DIRS <dir>... [LINK <lib>...] [PRIVATE_LINK <lib>...] [STARTUP <function>])
# A static library from every .cpp under the given folders (relative to the current
# source folder); headers are included from the project root ("platform/rtl/Format.h").
# STARTUP names the library's start-up routine (`Initialize<Library>`), which registers the
# classes found by name; every program linking the library runs it (orvo_program_startup).
function(orvo_library target)
  cmake_parse_arguments(ARG "" "STARTUP" "DIRS;LINK;PRIVATE_LINK" ${ARGN})
  set(sources)
  foreach(d ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A floor with no code yet still gives its library, so that the layers above link.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${empty} "// no sources yet\n")
    set(sources ${empty})
  endif()
  add_library(${target} STATIC ${sources})
  orvo_unity(${target} 16 ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LINK} PRIVATE ${ARG_PRIVATE_LINK})
  if(ORVO_FUZZ)
    # Coverage hooks guide the fuzzer through the code under test; the sanitizers' runtime
    # answers them in programs that do not link the fuzzer.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  # The precompiled header is shared with the libraries compiled alike (orvo_precompile): those
  # that link no Qt module but the core themselves.
  set(share SHARED)
  foreach(lib ${ARG_LINK} ${ARG_PRIVATE_LINK})
    if(lib MATCHES "^Qt6::" AND NOT lib STREQUAL "Qt6::Core")
      set(share OWN)
    endif()
  endforeach()
  orvo_precompile(${target} ${share} ${ARG_LINK})
  if(ARG_STARTUP)
    set_target_properties(${target} PROPERTIES ORVO_STARTUP ${ARG_STARTUP})
  endif()
endfunction()

# Units compiled on their own in a unity build (ORVO_UNITY): each defines a file-local name
# (in an unnamed namespace or static) that another unit of its library or test program
# defines too, so the two cannot share a batch; TreeView.cpp because clang, seeing its class
# whole inside a batch, reports a field its header keeps unused. Paths from the project root.
# A unit that a new clash stops from compiling in a batch goes here.
set(ORVO_UNITY_SKIP
  platform/classes/Reader.cpp platform/classes/Writer.cpp
  platform/win/DynamicLibrary.cpp platform/win/MessageBox.cpp platform/win/Process.cpp platform/win/Shell.cpp
  platform/win/VersionInfo.cpp
  platform/graphics/Cursor.cpp platform/graphics/Icon.cpp platform/controls/TreeView.cpp
  storage/support/SclSysUtils.cpp storage/support/SclUnitVersioning.cpp storage/support/SclWin32.cpp
  storage/support/SclLogic.cpp storage/support/SclShell.cpp storage/support/SclStrings.cpp
  storage/support/SclSynch.cpp storage/support/SclSysInfo.cpp
  device/usb/OrvoTuningUsbDevice.cpp
  chart/engine/series/SeriesMarks.cpp chart/engine/canvas/TeeCanvas3D.cpp
  chart/editor/EditChartTree.cpp chart/editor/FormTeeTools.cpp chart/editor/TeeFuncEditor.cpp
  tests/chart/export/SourceChecksChartFilesTest.cpp)
# orvo_unity(<target> <batch size> <source>...): with ORVO_UNITY, the target's units compile in
# batches of up to the given size, but for those ORVO_UNITY_SKIP lists.
function(orvo_unity target size)
  if(NOT ORVO_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
  orvo_unity_exclusions(${ARGN})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # gcc takes a unit included in a batch for a header, and warns when a class there uses a
    # type of the unit's own unnamed namespace (a private implementation), which is sound
    # within one translation unit.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# orvo_unity_exclusions(<source>...): keeps the listed units out of the unity batches.
function(orvo_unity_exclusions)
  foreach(source ${ARGN})
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
    if(path IN_LIST ORVO_UNITY_SKIP)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# orvo_program_startup(<target> <lib>...)
# Gives a program `void OrvoProgramStartup()`, which runs the start-up of each listed library
# that has one (each runs the start-ups of the libraries below it first). A static library
# keeps only the units a program names, so the classes that form resources, chart files and
# galleries find by name are registered from here, never from a unit's static initialiser.
# The program calls it once its application object exists (test programs: the test entry).
function(orvo_program_startup target)
  set(decls "")
  set(calls "")
  foreach(lib ${ARGN})
    if(TARGET ${lib})
      get_target_property(fn ${lib} ORVO_STARTUP)
      if(fn)
        string(APPEND decls "void ${fn}();\n")
        string(APPEND calls "    ${fn}();\n")
      endif()
    endif()
  endforeach()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_startup.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT
    "// Written by the build: the start-up of the libraries this program links.\n${decls}\nvoid OrvoProgramStartup() {\n${calls}}\n")
  target_sources(${target} PRIVATE ${file})
  set_source_files_properties(${file} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Precompiled headers: the standard and Qt headers that nearly every unit includes. Libraries
# that see only Qt's core (the lowest platform floors, the translation engine) get the core list;
# the others also the GUI headers that the platform's canvas and control headers pull in.
# orvo_precompile(<target> OWN|SHARED <lib>...): OWN compiles the target's own header. SHARED:
# the header is compiled once for all the SHARED libraries of the same list, which see the same
# Qt modules (so the same definitions) and compile with the same flags, by a target of its own
# (orvo_pch_core, orvo_pch_gui) that waits for nothing, so that no library waits for another's
# build to compile.
set(ORVO_PCH_CORE <QString> <string> <vector> <memory> <functional> <algorithm> <map> <cmath>)
set(ORVO_PCH_GUI ${ORVO_PCH_CORE} <QImage> <QPainter> <QFont> <QWidget>)
function(orvo_precompile target share)
  set(kind CORE)
  foreach(lib ${ARGN})
    if(lib STREQUAL "Qt6::Widgets" OR NOT lib MATCHES "^(platform_.*|Qt6::.*)$")
      set(kind GUI)
    endif()
  endforeach()
  if(share STREQUAL "OWN")
    target_precompile_headers(${target} PRIVATE ${ORVO_PCH_${kind}})
    return()
  endif()
  string(TOLOWER orvo_pch_${kind} maker)
  if(NOT TARGET ${maker})
    # The Qt modules the libraries of the list see: the core alone, or up to the widgets.
    set(qt Qt6::Core)
    if(kind STREQUAL "GUI")
      set(qt Qt6::Widgets)
    endif()
    set(unit ${PROJECT_BINARY_DIR}/${maker}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "// The unit that the shared precompiled header is made for.\n")
    add_library(${maker} OBJECT ${unit})
    target_include_directories(${maker} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${maker} PRIVATE ${qt})
    # The flags orvo_library and orvo_unity give every library.
    if(ORVO_FUZZ)
      target_compile_options(${maker} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    if(ORVO_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${maker} PRIVATE -Wno-subobject-linkage)
    endif()
    target_precompile_headers(${maker} PRIVATE ${ORVO_PCH_${kind}})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${maker})
endfunction()

# orvo_test(<name> [LINK <lib>...] [DIRS <dir>...] [X11] [SHARDS <n>])
# One GoogleTest program from every .cpp in the given folders (default: the current one),
# run by CTest on Qt's offscreen platform (or under Xvfb with X11). With SHARDS, CTest runs it
# as n entries side by side, <name>:1 to <name>:n, each one of GoogleTest's shards (every
# n-th test of the program, GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX), so that a long program
# takes a part of the time on several cores and no entry comes near its timeout. Each run of
# a test program has folders of its own (tests/support/TestMain.cpp), so the shards share no
# files.
function(orvo_test name)
  cmake_parse_arguments(ARG "X11" "SHARDS" "DIRS;LINK" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS .)
  endif()
  set(sources)
  foreach(d ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${sources})
  # Batches of sixteen: each loads the precompiled header and parses the project's headers once
  # for all its units. A test file's own helpers live in its unnamed namespace, with names that
  # no other file of its program uses.
  orvo_unity(${name} 16 ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} test_main GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${ORVO_TEST_FLAGS})
  orvo_program_startup(${name} ${ARG_LINK})
  # Every test program reuses the test entry point's precompiled headers (GoogleTest and the
  # GUI list), built once.
  target_precompile_headers(${name} REUSE_FROM test_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(ARG_X11)
    set(command xvfb-run -a $<TARGET_FILE:${name}>)
    set(environment "QT_QPA_PLATFORM=xcb")
  else()
    set(command ${name})
    set(environment "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  endif()
  # ORVO_SLOW_TESTS lists the longest entries, longest first (a program's name stands for all
  # its shards): they start first, in that order.
  set(cost 0)
  list(FIND ORVO_SLOW_TESTS ${name} slow)
  if(slow GREATER_EQUAL 0)
    math(EXPR cost "1000 - ${slow}")
  endif()
  if(NOT ARG_SHARDS)
    add_test(NAME ${name} COMMAND ${command})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600 COST ${cost})
    return()
  endif()
  foreach(shard RANGE 1 ${ARG_SHARDS})
    math(EXPR index "${shard} - 1")
    add_test(NAME ${name}:${shard} COMMAND ${command})
    set_tests_properties(${name}:${shard} PROPERTIES
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}"
      TIMEOUT 600 COST ${cost})
  endforeach()
endfunction()

# orvo_embed_resources(<target> [TYPE <type>] <file>... [TYPE <type> <file>...])
# Embeds files in an executable (or an object library) as resources named after the
# file in upper case without extension (resources/forms/TCHIPTUNINGFORM.dfm becomes
# RCDATA "TCHIPTUNINGFORM"), found through FindResource and TResourceStream. The type is
# RCDATA until a TYPE keyword names another one (BITMAP, CURSOR, FONT, VERSION).
function(orvo_embed_resources target)
  set(type RCDATA)
  set(expect_type FALSE)
  set(manifest_lines "")
  set(files "")
  foreach(arg ${ARGN})
    if(expect_type)
      set(type ${arg})
      set(expect_type FALSE)
    elseif(arg STREQUAL "TYPE")
      set(expect_type TRUE)
    else()
      get_filename_component(path ${arg} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      get_filename_component(name ${path} NAME_WE)
      string(TOUPPER ${name} name)
      string(APPEND manifest_lines "${type}|${name}|${path}\n")
      list(APPEND files ${path})
    endif()
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(manifest ${dir}/manifest.txt)
  set(output ${dir}/EmbeddedResources.cpp)
  file(MAKE_DIRECTORY ${dir})
  file(CONFIGURE OUTPUT ${manifest} CONTENT "${manifest_lines}")
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DOUTPUT=${output} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS ${files} ${manifest} ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    COMMENT "Embedding resources in ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  # Large generated arrays: compiled on their own, outside the target's unity batches.
  set_source_files_properties(${output} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
