# The Win32 core is cross-built with mingw-w64 in a build folder of its own (<build>/win32, the
# project tests/win32) and its GoogleTest tests run under Wine. CTest in this build folder lists
# them as its own, under the label "wine": `ctest -L wine`.
option(EVIDEZU_WIN32_CORE "Cross-build the Win32 core and run its tests under Wine" ON)
if(NOT EVIDEZU_WIN32_CORE OR WIN32)
  return()
endif()

find_program(EVIDEZU_MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(EVIDEZU_WINE_LOADER NAMES wine64 wine PATHS /usr/lib/wine)
if(NOT EVIDEZU_MINGW_CXX OR NOT EVIDEZU_WINE_LOADER OR NOT EXISTS /usr/src/googletest/CMakeLists.txt)
  message(FATAL_ERROR "The Win32 core needs mingw-w64, Wine and the GoogleTest sources: run scripts/setup.sh, "
                      "or configure with -DEVIDEZU_WIN32_CORE=OFF")
endif()

include(ExternalProject)
set(EVIDEZU_WIN32_BINARY_DIR "${PROJECT_BINARY_DIR}/win32")
ExternalProject_Add(evidezu_win32_build
  SOURCE_DIR "${PROJECT_SOURCE_DIR}/tests/win32"
  BINARY_DIR "${EVIDEZU_WIN32_BINARY_DIR}"
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS
    "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake"
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
  BUILD_COMMAND ${CMAKE_COMMAND} --build "${EVIDEZU_WIN32_BINARY_DIR}" --parallel 2
  INSTALL_COMMAND ""
  # Its own build decides what is out of date.
  BUILD_ALWAYS ON)

file(WRITE "${PROJECT_BINARY_DIR}/win32-tests.cmake" "subdirs(\"${EVIDEZU_WIN32_BINARY_DIR}\")\n")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY TEST_INCLUDE_FILES
  "${PROJECT_BINARY_DIR}/win32-tests.cmake")

# The Windows adapters need Qt for Windows, which this machine has not; a syntax-only pass with
# the mingw-w64 compiler against the Linux Qt headers checks them.
add_test(NAME win32_adapters_syntax COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/win32-syntax-check.sh")
set_tests_properties(win32_adapters_syntax PROPERTIES LABELS "wine" TIMEOUT 900)
