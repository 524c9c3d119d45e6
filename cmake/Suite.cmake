# Helpers shared by every folder of the suite: one shape for every program.
#
# A program's CMakeLists.txt (<prog> = its folder, also its C++ namespace):
#
#   # <Prog>: what the program is, in one line.
#   suite_core_library(<prog>_core GLOB core/*.cpp DEPS common_core platform_core)
#   suite_qt_library(<prog>_forms GLOB forms/*.cpp forms/*.h DEPS <prog>_core common_forms platform_qt)
#   suite_program(<prog> OUTPUT_NAME <DeliveredName> SOURCES main.cpp DEPS <prog>_forms)
#   suite_test(<prog>_tests QT GLOB tests/*.cpp DEPS <prog>_core <prog>_forms)
#   suite_fuzz_targets(DEPS <prog>_core)
#
# - GLOB takes file patterns relative to the folder (CONFIGURE_DEPENDS: a new file is picked
#   up by the next build); a big program's core lists its subfolders (core/*/*.cpp) or
#   splits them into several core libraries.
# - A part that does not exist yet is simply not written down; no if(TARGET ...) or
#   if(EXISTS ...) guards: every target named exists (the top-level file adds the folders
#   in any order, and a target may be named before its folder is added).
# - Every test executable gets the shared test kit (suite_testing: temporary folders in the
#   build tree, widget input, the generated-suite fixture) and runs offscreen; tests that
#   read golden files define <PROG>_TEST_DATA with target_compile_definitions.
# - main() enters the program folder with plat::qt::enterProgramFolder(<support file>).

# Tests run with a temporary folder of their own (TMPDIR of every test): a first test
# empties it, a last one fails when a test left a file there.  When a TMPDIR is set at
# configure time (tools/build.sh configures on every build, so ./test.sh honours the TMPDIR
# it runs with), the folder lies in it, named after the build tree so that two build trees
# never share one ("<TMPDIR>/suite-tests-<8 hex digits>"): a user runs the tests where the
# suite is used, long paths, dots and blanks and all.  Otherwise it is the build tree's
# test-tmp/.  A TMPDIR that is not absolute, or that holds a ";" (which a CMake list cannot
# carry in a test's environment), is not used.  XDG_RUNTIME_DIR (which also holds the Qt
# tests' screen) stays in the build tree, in test-runtime/.
#
# The tests run wherever the suite is cloned, also where the checkout's path is plain ASCII
# (CI): the temporary folder and the runtime folder each lie in a folder named as a user
# names a study folder, with letters beyond ASCII (one beyond Latin-1), blanks, points,
# apostrophes (typographic and plain), a dash and parentheses.  Every test's files, the
# suite folders the script tests assemble and start programs in, and the file that gives
# the Qt tests their screen are under such a path on every run.
set(SUITE_TEST_FOLDER_NAME "Études d’exposition — l'été 2026 (v3.1)")
set(suite_tmp_base_ ${PROJECT_BINARY_DIR}/test-tmp)
if(NOT "$ENV{TMPDIR}" STREQUAL "")
  if(IS_ABSOLUTE "$ENV{TMPDIR}" AND NOT "$ENV{TMPDIR}" MATCHES ";")
    string(MD5 suite_build_hash_ "${PROJECT_BINARY_DIR}")
    string(SUBSTRING "${suite_build_hash_}" 0 8 suite_build_hash_)
    string(REGEX REPLACE "/+$" "" suite_tmpdir_ "$ENV{TMPDIR}")
    set(suite_tmp_base_ "${suite_tmpdir_}/suite-tests-${suite_build_hash_}")
  else()
    message(WARNING "TMPDIR '$ENV{TMPDIR}' is not an absolute path without ';': tests use ${suite_tmp_base_}")
  endif()
endif()
set(SUITE_TEST_TMP "${suite_tmp_base_}/${SUITE_TEST_FOLDER_NAME}")
set(SUITE_TEST_RUNTIME "${PROJECT_BINARY_DIR}/test-runtime/${SUITE_TEST_FOLDER_NAME}")
file(MAKE_DIRECTORY "${SUITE_TEST_TMP}" "${SUITE_TEST_RUNTIME}")
file(CHMOD "${PROJECT_BINARY_DIR}/test-runtime" "${SUITE_TEST_RUNTIME}"
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
# The offscreen screen of the Qt tests (platform/qt/test_main.cpp): 1366 x 768 at 96 dpi.
file(WRITE "${SUITE_TEST_RUNTIME}/offscreen-1366x768.json"
     "{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": 1366, \"height\": 768, "
     "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
set(SUITE_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen" "TMPDIR=${SUITE_TEST_TMP}" "XDG_RUNTIME_DIR=${SUITE_TEST_RUNTIME}")
# CTest itself takes this environment when it reads the test list, so every test and every
# listing of a test executable's tests runs in it: a test that gtest_discover_tests adds keeps
# only the first item of a list-valued ENVIRONMENT property, so the property alone would
# leave TMPDIR to whatever the shell has.
set(suite_env_ "")
foreach(item ${SUITE_TEST_ENVIRONMENT})
  string(REGEX MATCH "^[^=]*" name_ "${item}")
  string(LENGTH "${name_}=" skip_)
  string(SUBSTRING "${item}" ${skip_} -1 value_)
  string(APPEND suite_env_ "set(ENV{${name_}} [==[${value_}]==])\n")
endforeach()
file(WRITE "${PROJECT_BINARY_DIR}/test_environment.cmake" "${suite_env_}")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${PROJECT_BINARY_DIR}/test_environment.cmake")
add_test(NAME test_tmp.prepare
         COMMAND ${CMAKE_COMMAND} -DMODE=prepare "-DFOLDER=${SUITE_TEST_TMP}" -P ${PROJECT_SOURCE_DIR}/cmake/test_tmp.cmake)
add_test(NAME test_tmp.left_empty
         COMMAND ${CMAKE_COMMAND} -DMODE=check "-DFOLDER=${SUITE_TEST_TMP}" -P ${PROJECT_SOURCE_DIR}/cmake/test_tmp.cmake)
set_tests_properties(test_tmp.prepare PROPERTIES FIXTURES_SETUP suite_tmp)
set_tests_properties(test_tmp.left_empty PROPERTIES FIXTURES_CLEANUP suite_tmp)
add_test(NAME test_names.unique
         COMMAND ${CMAKE_COMMAND} "-DCTEST=${CMAKE_CTEST_COMMAND}" "-DBUILD=${PROJECT_BINARY_DIR}"
                 -P ${PROJECT_SOURCE_DIR}/cmake/test_names.cmake)

# The sources of a target: SOURCES as listed plus the files the GLOB patterns find.
macro(suite_sources_)
  if(A_GLOB)
    set(patterns_)
    foreach(p ${A_GLOB})
      list(APPEND patterns_ ${CMAKE_CURRENT_SOURCE_DIR}/${p})
    endforeach()
    file(GLOB globbed_ CONFIGURE_DEPENDS ${patterns_})
    list(APPEND A_SOURCES ${globbed_})
  endif()
endmacro()

# A Qt-free library: suite_core_library(<target> GLOB|SOURCES ... DEPS ...)
# A folder without sources yet gives a header-only (interface) target.
function(suite_core_library target)
  cmake_parse_arguments(A "" "" "SOURCES;GLOB;DEPS" ${ARGN})
  suite_sources_()
  if(NOT A_SOURCES)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${A_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${A_DEPS})
endfunction()

# A Qt library (windows, dialogs, grids): moc on, Qt precompiled header.
function(suite_qt_library target)
  cmake_parse_arguments(A "" "" "SOURCES;GLOB;DEPS" ${ARGN})
  suite_sources_()
  if(NOT A_SOURCES)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${A_DEPS} Qt6::Widgets Qt6::PrintSupport)
    return()
  endif()
  add_library(${target} STATIC ${A_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${A_DEPS} Qt6::Widgets Qt6::PrintSupport)
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/qt/qt_pch.h)
endfunction()

# One test executable per folder, registered with CTest; Qt tests run offscreen.  Every
# test executable has the shared test kit (suite_testing).
# With QT, the executable's main creates the offscreen application first.
function(suite_test target)
  cmake_parse_arguments(A "QT" "" "SOURCES;GLOB;DEPS" ${ARGN})
  suite_sources_()
  if(NOT A_SOURCES)
    return()
  endif()
  add_executable(${target} ${A_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  if(A_QT)
    target_link_libraries(${target} PRIVATE ${A_DEPS} suite_testing platform_qt_testmain GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${target} PRIVATE ${A_DEPS} suite_testing GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  target_compile_definitions(${target} PRIVATE SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Test names are the names the tests give themselves (a parameterised test's name
  # generator), never a dump of the parameter's bytes.
  gtest_discover_tests(${target}
    PROPERTIES ENVIRONMENT "${SUITE_TEST_ENVIRONMENT}" FIXTURES_REQUIRED suite_tmp
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES)
  # Under the sanitizers the folder's Qt-free tests also form <target>_core: the test
  # sources that include nothing of Qt (directly or through the suite's test headers),
  # linked without the window libraries.  tools/sanitize.sh core builds and runs only
  # these, so the core tests run under the sanitizers without a second build of every
  # window.  The folder's own settings of the test target are copied at the end of the
  # folder.
  if(SUITE_SANITIZE)
    set(core_sources)
    foreach(src ${A_SOURCES})
      get_filename_component(abs ${src} ABSOLUTE)
      _suite_uses_qt(uses ${abs})
      if(NOT uses)
        list(APPEND core_sources ${abs})
      endif()
    endforeach()
    if(core_sources)
      add_executable(${target}_core ${core_sources})
      target_include_directories(${target}_core PRIVATE ${PROJECT_SOURCE_DIR})
      target_compile_definitions(${target}_core PRIVATE SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
      target_link_libraries(${target}_core PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
      # A deferred call evaluates its arguments when it runs: put the name in now.
      cmake_language(EVAL CODE "cmake_language(DEFER CALL _suite_core_test_settings [[${target}]])")
    endif()
  endif()
endfunction()

# TRUE in out when file includes Qt, a window or the widget test kit, itself or through
# a header of the suite's test folders.
function(_suite_uses_qt out file)
  file(READ ${file} text)
  if(text MATCHES "#include <Q|#include \"platform/qt/|#include \"[A-Za-z0-9_/]*forms/|#include \"testing/widget_input")
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCHALL "#include \"[A-Za-z0-9_/]+/tests/[A-Za-z0-9_]+\\.h\"" headers "${text}")
  foreach(h ${headers})
    string(REGEX REPLACE "#include \"(.*)\"" "\\1" rel "${h}")
    if(EXISTS ${PROJECT_SOURCE_DIR}/${rel})
      _suite_uses_qt(uses ${PROJECT_SOURCE_DIR}/${rel})
      if(uses)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# The core test executable takes the libraries, definitions and options the folder gave
# its test target, less the window libraries.
function(_suite_core_test_settings target)
  get_target_property(libs ${target} LINK_LIBRARIES)
  foreach(lib ${libs})
    if(NOT lib MATCHES "^(Qt6::|platform_qt|GTest::)" AND NOT lib MATCHES "_forms$")
      target_link_libraries(${target}_core PRIVATE ${lib})
    endif()
  endforeach()
  get_target_property(defs ${target} COMPILE_DEFINITIONS)
  if(defs)
    target_compile_definitions(${target}_core PRIVATE ${defs})
  endif()
  get_target_property(opts ${target} COMPILE_OPTIONS)
  if(opts)
    target_compile_options(${target}_core PRIVATE ${opts})
  endif()
endfunction()

# A program of the suite: an executable named as it is delivered.
function(suite_program target)
  cmake_parse_arguments(A "" "OUTPUT_NAME" "SOURCES;GLOB;DEPS" ${ARGN})
  suite_sources_()
  add_executable(${target} ${A_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  if(A_OUTPUT_NAME)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${A_DEPS})
endfunction()

# Fuzz entry points of the readers: every <folder>/fuzz/<name>.cpp defines
#   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
# for one reader.  suite_fuzz_targets(DEPS ...) in the folder's CMakeLists builds each:
#  - in the normal build, as a replay program linked with testing/fuzz_replay_main.cpp
#    and a CTest "fuzz_replay.<name>" that feeds it every file of fuzz/corpus/<name>/ and
#    fuzz/crashers/<name>/ (the seed corpus and every input that ever crashed it), so a fixed
#    crash stays fixed;
#  - with -DSUITE_FUZZ=ON (tools/fuzz.sh, clang), as a libFuzzer program under address and
#    undefined-behaviour sanitizers, named fuzz_<name>.
function(suite_fuzz_targets)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB entries CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
  foreach(src ${entries})
    get_filename_component(name ${src} NAME_WE)
    set(target fuzz_${name})
    if(SUITE_FUZZ)
      add_executable(${target} ${src})
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    else()
      add_executable(${target} ${src} ${PROJECT_SOURCE_DIR}/testing/fuzz_replay_main.cpp)
      add_test(NAME fuzz_replay.${name}
               COMMAND ${target} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name}
                                 ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/crashers/${name})
      set_tests_properties(fuzz_replay.${name} PROPERTIES
                           ENVIRONMENT "${SUITE_TEST_ENVIRONMENT}" FIXTURES_REQUIRED suite_tmp)
    endif()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${A_DEPS})
  endforeach()
endfunction()
