# SPDX-License-Identifier: GPL-3.0-or-later
# mavo_add_test(NAME source... LIBS lib...)
# Every test runs headless and finds the shared corpus through MAVO_CORPUS_DIR.
find_package(Qt6 REQUIRED COMPONENTS Test)

set(MAVO_CORPUS_DIR "${PROJECT_SOURCE_DIR}/../shared/corpus" CACHE PATH "Folder of real-world sample files")

function(mavo_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    MAVO_CORPUS_DIR="${MAVO_CORPUS_DIR}"
    MAVO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    MAVO_EXAMPLE_DIR="${PROJECT_BINARY_DIR}/examples/album")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_MEDIA_BACKEND=gstreamer;GST_AUDIOSINK=fakesink;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/runtime"
    TIMEOUT 300)
endfunction()
