# Compiler set-up shared by every target of the project.

find_program(EVIDEZU_CCACHE ccache)
if(EVIDEZU_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${EVIDEZU_CCACHE}")
endif()

# Applied per target (not globally) so third-party code pulled in later keeps its own flags.
# evidezu_apply_compile_options(<target> [TEST])
function(evidezu_apply_compile_options target)
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wformat=2 -Werror)
  # emit is a state-holder verb in this code base, so Qt's keyword macros stay off.
  target_compile_definitions(${target} PRIVATE
    QT_NO_KEYWORDS QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
  # Product code spells out every text's encoding; tests may compare with plain literals.
  if(NOT ARG_TEST)
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII)
  endif()
endfunction()

# Memory errors, undefined behaviour and leaks found by running the suite (scripts/test.sh --sanitize).
# -O1 keeps the reports readable; GCC 12 reports maybe-uninitialized falsely under these flags.
option(EVIDEZU_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(EVIDEZU_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -O1 -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
endif()
