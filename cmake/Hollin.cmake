# Shared build settings and the helpers every module's CMakeLists uses.

find_program(HOLLIN_CCACHE ccache)
if(HOLLIN_CCACHE)
  # The tests' precompiled header is cached only when ccache may ignore
  # the macros and the time stamps it cannot see through.
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${HOLLIN_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)

# lld links the large test programs in well under half the time of the
# default linker; it is taken when it is installed. Like the default linker
# it keeps the code that the compiler marks as run once at start-up (the
# static constructors) or rarely apart: otherwise each file's constructor
# lies among its functions, and the start-up touched three quarters of the
# program's code pages before main.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld HOLLIN_HAVE_LLD)
if(HOLLIN_HAVE_LLD)
  add_link_options(-fuse-ld=lld -Wl,-z,keep-text-section-prefix)
endif()
# The sanitized build's debugging information is the line tables (-g1):
# the sanitizers' reports and a crash's backtrace still name the function
# and line of every frame, inlined ones too, and a test's failure names its
# file and line from the source itself; the types and variables that only a
# debugger shows (-g) made a quarter of the objects' bytes, which every
# link reads and writes again, and up to a tenth of a test source's
# compile. HOLLIN_FULL_DEBUG_INFO=ON gives them back.
option(HOLLIN_FULL_DEBUG_INFO "Full debugging information (-g) in the sanitized build" OFF)
if(HOLLIN_FULL_DEBUG_INFO)
  set(HOLLIN_SANITIZE_DEBUG_INFO -g)
else()
  set(HOLLIN_SANITIZE_DEBUG_INFO -g1)
endif()
set(HOLLIN_SANITIZE_COMPILE_OPTIONS -O1 ${HOLLIN_SANITIZE_DEBUG_INFO} -fsanitize=address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
# GCC's tracking of where each variable lives in optimised code, for the
# debugger, takes a fifth of every -O1 compile under the sanitizers; the
# sanitizers' reports need only the line tables, which stay. (The plain
# Debug build, unoptimised, is the one to step through.)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND HOLLIN_SANITIZE_COMPILE_OPTIONS -fno-var-tracking)
endif()
set(HOLLIN_SANITIZE_LINK_OPTIONS -fsanitize=address,undefined)
if(HOLLIN_SANITIZE)
  # -O1 keeps the sanitized tests quick without hiding their reports.
  add_compile_options(${HOLLIN_SANITIZE_COMPILE_OPTIONS})
  add_link_options(${HOLLIN_SANITIZE_LINK_OPTIONS})
endif()

# Build-time programs (the content builder, the test sound encoder) are
# tools, not the system under test: in every build type they are optimised
# and free of the sanitizers, so the dozens of game-data builds of a test
# build take seconds rather than minutes. Their code is still tested
# sanitized, through the copy of their library the tests link.
# HOLLIN_HOST_DISTINCT is true when the host tools' flags differ from the
# build's own, so a library serving both needs a second, host copy.
if(HOLLIN_SANITIZE OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(HOLLIN_HOST_DISTINCT TRUE)
else()
  set(HOLLIN_HOST_DISTINCT FALSE)
endif()

# hollin_host_tool(<target>...)
# Builds the targets as host tools: the sanitizers' options taken out and -O2,
# with only the line tables of the debugging information (-g1: a crash's
# backtrace still names its lines), which takes a fifth of their compile in
# a Debug build.
function(hollin_host_tool)
  foreach(target ${ARGN})
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT options)
      set(options)
    endif()
    list(REMOVE_ITEM options ${HOLLIN_SANITIZE_COMPILE_OPTIONS})
    get_target_property(link_options ${target} LINK_OPTIONS)
    if(NOT link_options)
      set(link_options)
    endif()
    list(REMOVE_ITEM link_options ${HOLLIN_SANITIZE_LINK_OPTIONS})
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options};-O2;$<$<CONFIG:Debug>:-g1>"
                                               LINK_OPTIONS "${link_options}")
  endforeach()
endfunction()

find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Threads REQUIRED)

# Every runner and game source includes from the repository root:
#   #include "Files/Base/Console_Class.h"
set(HOLLIN_ROOT ${CMAKE_SOURCE_DIR})

# The sanitized test build links the runner and the game as shared libraries:
# each of the hundred-odd test programs would otherwise carry its own copy of
# both (over a hundred megabytes apiece with the sanitizers' code and debug
# information), which costs more disk and link time than the whole compile.
# The program that players run stays one static executable.
option(HOLLIN_SHARED_RUNTIME "Link the runner and the game as shared libraries" ${HOLLIN_SANITIZE})
if(HOLLIN_SHARED_RUNTIME)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# The runner's modules and their layers: tools/layers.txt lists the modules
# bottom first, each with the patterns of its files (the check
# tools/check-layers reads the same table). A file belongs to the module of
# its most specific pattern, the one with the most characters besides the
# wildcards; a wildcard stays inside one folder. Each module is one static
# library, linked in layer order (hollin_make_modules).
function(hollin_read_layers)
  file(STRINGS ${HOLLIN_ROOT}/tools/layers.txt lines)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HOLLIN_ROOT}/tools/layers.txt)
  set(modules)
  foreach(line ${lines})
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(REGEX REPLACE "[ \t]+" ";" words "${line}")
    list(REMOVE_ITEM words "")
    list(LENGTH words count)
    if(count LESS 2)
      continue()
    endif()
    list(POP_FRONT words module)
    if(module STREQUAL "layer")
      continue()
    endif()
    list(APPEND modules ${module})
    set(HOLLIN_LAYER_PATTERNS_${module} ${words} PARENT_SCOPE)
  endforeach()
  set(HOLLIN_LAYER_MODULES ${modules} PARENT_SCOPE)
endfunction()

# hollin_module_of(<path relative to the root> <variable>)
function(hollin_module_of path variable)
  set(best "")
  set(best_length -1)
  set(tied "")
  string(REGEX MATCHALL "/" slashes "${path}")
  list(LENGTH slashes depth)
  foreach(module ${HOLLIN_LAYER_MODULES})
    foreach(pattern ${HOLLIN_LAYER_PATTERNS_${module}})
      string(REGEX MATCHALL "/" pattern_slashes "${pattern}")
      list(LENGTH pattern_slashes pattern_depth)
      string(REPLACE "." "\\." regex "${pattern}")
      string(REPLACE "*" "[^/]*" regex "${regex}")
      string(REPLACE "?" "[^/]" regex "${regex}")
      if(NOT depth EQUAL pattern_depth OR NOT path MATCHES "^${regex}$")
        continue()
      endif()
      string(REGEX REPLACE "[*?]" "" literal "${pattern}")
      string(LENGTH "${literal}" length)
      if(length GREATER best_length)
        set(best ${module})
        set(best_length ${length})
        set(tied ${module})
      elseif(length EQUAL best_length AND NOT module IN_LIST tied)
        list(APPEND tied ${module})
      endif()
    endforeach()
  endforeach()
  list(LENGTH tied tied_count)
  if(best STREQUAL "")
    message(FATAL_ERROR "${path} belongs to no module of tools/layers.txt")
  elseif(tied_count GREATER 1)
    message(FATAL_ERROR "${path}: the modules ${tied} of tools/layers.txt claim it alike")
  endif()
  set(${variable} ${best} PARENT_SCOPE)
endfunction()

# hollin_sources(SOURCES ... [LIBS ...])
# Sources of the runner (relative to the calling directory of Files/,
# Platform/ or Linux/), each built into the library of its module; LIBS are
# what those sources link.
function(hollin_sources)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  # The shared runtime's users link these too, from the top directory.
  get_property(local_imports DIRECTORY PROPERTY IMPORTED_TARGETS)
  foreach(lib ${ARG_LIBS})
    if(lib IN_LIST local_imports)
      set_property(TARGET ${lib} PROPERTY IMPORTED_GLOBAL TRUE)
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY HOLLIN_MODULE_LIBS ${ARG_LIBS})
  foreach(source ${ARG_SOURCES})
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH relative ${HOLLIN_ROOT} ${path})
    hollin_module_of(${relative} module)
    set_property(GLOBAL APPEND PROPERTY HOLLIN_MODULE_SOURCES_${module} ${path})
    set_property(GLOBAL APPEND PROPERTY HOLLIN_MODULE_LIBS_${module} ${ARG_LIBS})
  endforeach()
endfunction()

# Makes the modules' libraries in layer order; HOLLIN_MODULES lists them
# bottom first. A module without sources (headers only) has none. The list
# of which library builds which source goes to layer-modules.txt, where the
# layer check compares it with its own reading of the table.
function(hollin_make_modules)
  set(made)
  set(listing "")
  foreach(module ${HOLLIN_LAYER_MODULES})
    get_property(sources GLOBAL PROPERTY HOLLIN_MODULE_SOURCES_${module})
    if(NOT sources)
      continue()
    endif()
    foreach(source ${sources})
      string(APPEND listing "${module} ${source}\n")
    endforeach()
    add_library(${module} STATIC ${sources})
    hollin_unity_build(${module})
    foreach(source ${sources})
      file(RELATIVE_PATH relative ${HOLLIN_ROOT} ${source})
      hollin_check_own_options(${source} ${relative})
      if(relative IN_LIST HOLLIN_RUNNER_UNITY_ALONE OR relative IN_LIST HOLLIN_RUNNER_OWN_OPTIONS)
        set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
    target_include_directories(${module} PUBLIC ${HOLLIN_ROOT})
    get_property(libs GLOBAL PROPERTY HOLLIN_MODULE_LIBS_${module})
    if(libs)
      list(REMOVE_DUPLICATES libs)
      target_link_libraries(${module} PUBLIC ${libs})
    endif()
    list(APPEND made ${module})
  endforeach()
  set_property(GLOBAL PROPERTY HOLLIN_MODULES ${made})
  file(WRITE ${CMAKE_BINARY_DIR}/layer-modules.txt "${listing}")
endfunction()

# Unity builds: the sources of a test program, of a test object library, of
# a runner module and of a game are compiled eight at a time, each batch as
# one unit that includes them, so the headers (the names header, the runner's, GoogleTest's
# precompiled one) and the templates the sources share are read and made
# once per batch instead of once per source. A batch is a handful of sources,
# so that a two-core build still has work for both cores to its end. Names
# that files of one target keep to themselves (an anonymous namespace, a
# static function) must differ between the files of a target; a source that
# is compiled with options of its own is compiled alone. Configure with
# -DHOLLIN_UNITY_BUILD=OFF to compile every source apart (to check that a
# source includes everything it uses).
option(HOLLIN_UNITY_BUILD "Compile the runner's, the game's and the tests' sources in batches" ON)
set(HOLLIN_UNITY_BATCH 8)
# Runner sources compiled alone: their own helpers (an anonymous namespace's
# functions and constants) share names with those of a neighbour in their
# module, or their names meet a system header's.
set(HOLLIN_RUNNER_UNITY_ALONE
  Files/Function/Function_FileIni.cpp Files/Function/Function_ResourceMedia.cpp
  Files/Function/Function_ResourceSprite.cpp Files/Function/Zibbo_Async.cpp Files/Function/Zibbo_Functions.cpp
  Files/Function/Zibbo_System.cpp Files/Graphics/Graphics_3D_Prim.cpp Files/Graphics/Graphics_RenderBuiltins.cpp
  Files/Graphics/Graphics_Settings.cpp Files/Graphics/Graphics_SurfaceBuiltins.cpp
  Files/Graphics/Graphics_TextBuiltins.cpp Files/IO/IO_Gamepad.cpp Files/Object/Instance_Collision.cpp
  Files/Particle/Particle_Effect.cpp Files/Physics/Physics_Functions.cpp Files/Physics/Physics_Joint.cpp
  Files/Steam/steam_remotestorage.cpp Files/Steam/steam_userstats.cpp Linux/IO_GamepadM.cpp Linux/IO_InputM.cpp
  Files/Graphics/Graphics_NullDevice.cpp Files/Graphics/Graphics_SpriteBuiltins.cpp Files/Path/Path_Functions.cpp
  Files/Graphics/Graphics_Bitmap.cpp)
# Runner sources compiled with options of their own, in every build or in
# some (their folder's CMakeLists.txt sets them and says why): each is
# compiled alone in every build. A source with options of its own leaves its
# batch, so one given options in one build only would leave its neighbours
# batched otherwise there than in the others, and a clash of two files'
# private names would stop only the builds that batch them together.
set(HOLLIN_RUNNER_OWN_OPTIONS
  Files/Code/VM_Exec.cpp Linux/Graphics_ShaderCompileM.cpp Linux/LoadSave_HttpM.cpp)
# A runner source given options of its own (in this build) must be listed above.
function(hollin_check_own_options source relative)
  foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
    get_source_file_property(value ${source} ${property})
    if(value AND NOT relative IN_LIST HOLLIN_RUNNER_OWN_OPTIONS)
      message(FATAL_ERROR "${relative} has ${property} of its own: list it in HOLLIN_RUNNER_OWN_OPTIONS "
                          "(cmake/Hollin.cmake), so that it is compiled alone in every build")
    endif()
  endforeach()
endfunction()
function(hollin_unity_build target)
  if(HOLLIN_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${HOLLIN_UNITY_BATCH})
    # A test's class deriving from its fixture in an anonymous namespace is
    # what GCC warns of in a header; in a batch the source is included but
    # stays the one place of both.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# hollin_test(<name> LABELS <label>... SOURCES ... [LIBS ...] [FIXTURES <fixture>...] [DISPLAY]
#             [SHARDS <n>] [DIAGNOSTIC])
# A GoogleTest program run by CTest under the module's label(s). Without
# DISPLAY the test runs with SDL's dummy video driver; with DISPLAY it needs
# the X server that the test command starts (Xvfb with Mesa's OpenGL).
# SHARDS splits a long program's cases into n CTest tests (<name>_1 ... n,
# GoogleTest's own sharding) that run side by side. A DIAGNOSTIC program is
# built with the tests but run by hand, not by CTest.
# The test support sources that dozens of programs name
# (tests/support/GameHarness.cpp, ...) are compiled once, each as an object
# library of its own, and linked into every program that names them.
set(HOLLIN_SHARED_TEST_SOURCES
  ${HOLLIN_ROOT}/tests/support/GameHarness.cpp
  ${HOLLIN_ROOT}/tests/support/GameFixture.cpp
  ${HOLLIN_ROOT}/tests/support/SharedGame.cpp
  ${HOLLIN_ROOT}/tests/misc/BuiltinCall.cpp
  ${HOLLIN_ROOT}/tests/textures/TexturesSupport.cpp)

# GoogleTest and the standard library are most of what a test source
# compiles: they are compiled once, as a precompiled header that every test
# program reuses (a compiler that finds it does not fit reads the headers
# themselves).
function(hollin_test_headers)
  if(TARGET hollin_test_headers)
    return()
  endif()
  add_library(hollin_test_headers OBJECT ${HOLLIN_ROOT}/tests/support/TestHeaders.cpp)
  target_link_libraries(hollin_test_headers PUBLIC hollin_runtime GTest::gtest)
  target_precompile_headers(hollin_test_headers PRIVATE
    <gtest/gtest.h> <algorithm> <cmath> <cstdio> <cstdlib> <cstring> <filesystem> <fstream> <functional>
    <map> <memory> <set> <sstream> <string> <vector>)
  if(HOLLIN_SANITIZE)
    target_compile_options(hollin_test_headers PRIVATE -O0)
  endif()
  # Compiled as the programs' own sources are: position-independent code
  # for an executable where the build asks for it.
  set_property(TARGET hollin_test_headers PROPERTY POSITION_INDEPENDENT_CODE OFF)
  if(CMAKE_POSITION_INDEPENDENT_CODE)
    target_compile_options(hollin_test_headers PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  endif()
endfunction()

# Each fixture game (hollin_fixture) reaches a test's sources as
# <NAME>_CONTAINER and <NAME>_FUNCTIONS, the paths of its container and
# function list.
function(hollin_fixture_definitions target)
  foreach(fixture ${ARGN})
    string(TOUPPER ${fixture} prefix)
    target_compile_definitions(${target} PRIVATE
      ${prefix}_CONTAINER="$<TARGET_PROPERTY:${fixture}_fixture,HOLLIN_CONTAINER>"
      ${prefix}_FUNCTIONS="$<TARGET_PROPERTY:${fixture}_fixture,HOLLIN_FUNCTIONS>")
  endforeach()
endfunction()

# hollin_test_objects(<name> SOURCES ... [LIBS ...] [FIXTURES <fixture>...] [DEFINES <definition>...])
# Test sources that several programs share and that read what a program is
# told (a fixture's path, the game's container, a names header): compiled
# once, as an object library, with the options and the precompiled header of
# a test program's own sources, the fixtures' definitions and DEFINES (give
# every definition the sources read, with the value each program gives it).
# A program takes the objects by naming <name> in its LIBS, so it links the
# same objects it would have compiled itself.
function(hollin_test_objects name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;FIXTURES;DEFINES" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC hollin_runtime GTest::gtest ${ARG_LIBS})
  hollin_test_headers()
  target_precompile_headers(${name} REUSE_FROM hollin_test_headers)
  hollin_test_compile_options(${name})
  hollin_unity_build(${name})
  hollin_fixture_definitions(${name} ${ARG_FIXTURES})
  if(ARG_DEFINES)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINES})
  endif()
endfunction()

# The options of a test program's own sources.
function(hollin_test_compile_options target)
  if(HOLLIN_SANITIZE)
    # A test program's own sources are compiled unoptimised: under the
    # sanitizers -O1 doubles their compile time and buys nothing, as a
    # test's time goes to the runner and the game, which keep -O1.
    target_compile_options(${target} PRIVATE -O0)
  endif()
  # Position-independent code for an executable where the build asks for
  # it, as the precompiled header is compiled.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "OBJECT_LIBRARY")
    set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE OFF)
    if(CMAKE_POSITION_INDEPENDENT_CODE)
      target_compile_options(${target} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    endif()
  endif()
endfunction()

function(hollin_test name)
  cmake_parse_arguments(ARG "DISPLAY;DIAGNOSTIC" "SHARDS" "LABELS;SOURCES;LIBS;FIXTURES" ${ARGN})
  set(sources)
  set(shared)
  foreach(source ${ARG_SOURCES})
    get_filename_component(path ${source} ABSOLUTE)
    if(path IN_LIST HOLLIN_SHARED_TEST_SOURCES)
      get_filename_component(stem ${path} NAME_WE)
      if(NOT TARGET hollin_test_support_${stem})
        add_library(hollin_test_support_${stem} OBJECT ${path})
        target_link_libraries(hollin_test_support_${stem} PUBLIC hollin_runtime GTest::gtest)
      endif()
      list(APPEND shared hollin_test_support_${stem})
    else()
      list(APPEND sources ${source})
    endif()
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${shared} hollin_runtime GTest::gtest GTest::gtest_main
                        ${ARG_LIBS})
  hollin_test_headers()
  target_precompile_headers(${name} REUSE_FROM hollin_test_headers)
  hollin_test_compile_options(${name})
  hollin_unity_build(${name})
  hollin_fixture_definitions(${name} ${ARG_FIXTURES})
  foreach(fixture ${ARG_FIXTURES})
    add_dependencies(${name} ${fixture}_fixture)
  endforeach()
  if(ARG_DIAGNOSTIC)
    return()
  endif()
  # AddressSanitizer keeps the stack of every allocation and free for its
  # reports; eight frames name the caller and what called it, and taking
  # all thirty of the default (the interpreter's calls nest deep) cost a
  # tenth of a play-through's time. What it finds is the same.
  set(env "HOLLIN_DIALOGS=off" "ALSOFT_DRIVERS=null" "ASAN_OPTIONS=malloc_context_size=8"
          "LSAN_OPTIONS=suppressions=${HOLLIN_ROOT}/tests/lsan.supp:print_suppressions=0"
          "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  if(ARG_DISPLAY)
    # Mesa's software rasteriser gives the same pixels on every machine; its
    # compiled shaders are kept in the build tree across the tests. It
    # rasterises on the drawing thread (LP_NUM_THREADS=0): the tests run side
    # by side, one a core, and a pool of raster threads a test (one a core of
    # the machine) only adds their waking and waiting to every draw.
    list(APPEND env "LIBGL_ALWAYS_SOFTWARE=1" "MESA_SHADER_CACHE_DIR=${CMAKE_BINARY_DIR}/mesa-shader-cache"
                    "LP_NUM_THREADS=0")
  else()
    list(APPEND env "SDL_VIDEODRIVER=dummy" "SDL_AUDIODRIVER=dummy")
  endif()
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    hollin_add_test(${name} COMMAND ${name} LABELS ${ARG_LABELS} ENVIRONMENT ${env}
                    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
    return()
  endif()
  foreach(shard RANGE 1 ${ARG_SHARDS})
    math(EXPR index "${shard} - 1")
    hollin_add_test(${name}_${shard} COMMAND ${name} LABELS ${ARG_LABELS}
                    ENVIRONMENT ${env} GTEST_TOTAL_SHARDS=${ARG_SHARDS} GTEST_SHARD_INDEX=${index}
                    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name}_${shard} PROPERTIES TIMEOUT 600)
  endforeach()
endfunction()

# hollin_add_test(<name> COMMAND <program or target> [<argument>...] [LABELS <label>...]
#                 [ENVIRONMENT <variable=value>...] [WORKING_DIRECTORY <directory>])
# Every test is added through here: it runs in a test area of its own
# (tests/support/TestArea.h, through the launcher hollin-test-area), so it
# never writes into the user's home, save areas, configuration or caches, and
# the area is removed when the test ends. Its environment first points the
# user's folders at the guard (HOLLIN_TEST_GUARD), folders that must stay
# empty: a test that escapes its area writes there, and the check
# test_area_guard, which runs after every other test, fails and names what
# was written. Set a test's ENVIRONMENT only through here (the configuration
# refuses a test whose environment lost the guard).
set(HOLLIN_TEST_GUARD ${CMAKE_BINARY_DIR}/test-guard)
set(HOLLIN_TEST_GUARD_ENVIRONMENT
  XDG_DATA_HOME=${HOLLIN_TEST_GUARD}/data XDG_CONFIG_HOME=${HOLLIN_TEST_GUARD}/config
  XDG_CACHE_HOME=${HOLLIN_TEST_GUARD}/cache XDG_STATE_HOME=${HOLLIN_TEST_GUARD}/state)
function(hollin_add_test name)
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "COMMAND;LABELS;ENVIRONMENT" ${ARGN})
  set(arguments ${ARG_COMMAND})
  list(POP_FRONT arguments program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  add_test(NAME ${name} COMMAND $<TARGET_FILE:hollin-test-area> ${program} ${arguments})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${HOLLIN_TEST_GUARD_ENVIRONMENT};${ARG_ENVIRONMENT}"
    FIXTURES_REQUIRED test_area_guard)
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  if(ARG_WORKING_DIRECTORY)
    set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
  endif()
  set_property(GLOBAL APPEND PROPERTY HOLLIN_AREA_TESTS ${name})
  # (A deferred call reads its arguments when it runs: the name goes in now.)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL hollin_check_test_environment [[${name}]])")
endfunction()

# At the end of a test's directory: its environment still points the user's
# folders at the guard.
function(hollin_check_test_environment name)
  get_test_property(${name} ENVIRONMENT environment)
  list(GET HOLLIN_TEST_GUARD_ENVIRONMENT 0 guard)
  if(NOT guard IN_LIST environment)
    message(FATAL_ERROR "The test ${name} lost the guard's environment: give its ENVIRONMENT through "
                        "hollin_add_test instead of set_tests_properties.")
  endif()
endfunction()
