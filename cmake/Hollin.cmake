# Shared build settings and the helpers every module's CMakeLists uses.

find_program(HOLLIN_CCACHE ccache)
if(HOLLIN_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${HOLLIN_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${HOLLIN_CCACHE})
endif()

add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)
if(HOLLIN_SANITIZE)
  # -O1 keeps the sanitized tests quick without hiding their reports.
  add_compile_options(-O1 -g -fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Threads REQUIRED)

# Every runner and game source includes from the repository root:
#   #include "Files/Base/Console_Class.h"
set(HOLLIN_ROOT ${CMAKE_SOURCE_DIR})

# hollin_module(<target> SOURCES ... [LIBS ...])
# One static library per runner module (a directory of Files/, Platform/ or
# Linux/), with sources relative to that directory. The runner's modules call each other in
# both directions (an error report names the running event, the event runner
# reports errors), so the libraries are linked together through hollin_runtime
# as one link group rather than in a strict layer order.
function(hollin_module target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${HOLLIN_ROOT})
  if(ARG_LIBS)
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY HOLLIN_MODULES ${target})
endfunction()

# hollin_test(<name> LABELS <label>... SOURCES ... [LIBS ...] [DISPLAY])
# A GoogleTest program run by CTest under the module's label(s). Without
# DISPLAY the test runs with SDL's dummy video driver; with DISPLAY it needs
# the X server that the test command starts (Xvfb with Mesa's OpenGL).
function(hollin_test name)
  cmake_parse_arguments(ARG "DISPLAY" "" "LABELS;SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE hollin_runtime GTest::gtest GTest::gtest_main
                        ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set(env "HOLLIN_DIALOGS=off" "ALSOFT_DRIVERS=null"
          "LSAN_OPTIONS=suppressions=${HOLLIN_ROOT}/tests/lsan.supp:print_suppressions=0"
          "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  if(NOT ARG_DISPLAY)
    list(APPEND env "SDL_VIDEODRIVER=dummy" "SDL_AUDIODRIVER=dummy")
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${env}"
                       TIMEOUT 600 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
