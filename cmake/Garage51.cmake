# One static library per subsystem folder; sources are globbed so adding a file
# to a folder never needs a CMakeLists edit (several people work side by side).
# -Wrestrict is off: GCC 12 at -O2/-O3 reports it falsely on plain std::string concatenation
# (GCC bug 105329), which would break every Release build.
set(G51_WARNINGS -Wall -Wextra -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND G51_WARNINGS -Wno-restrict)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Clang's -Wall flags an unused constant at namespace scope, GCC's does not: the native (GCC)
  # builds never see it, so it would only ever break the browser build.
  list(APPEND G51_WARNINGS -Wno-unused-const-variable)
endif()

function(g51_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${G51_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One GoogleTest executable per test folder, registered with CTest case by case.
function(g51_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${G51_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # Nothing uses gmock's matchers or mocks, so only gtest is linked.
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  # GoogleTest's header costs more than a second per file and test files are most of the
  # build, so each test program parses it once.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  # Through the precompiled header GCC 12 reports -Warray-bounds and -Wstringop-overflow
  # falsely on a std::string joined with a literal (the family of GCC bug 105329), at -O2 and
  # -O3 alike; the sanitizer lane checks the tests' bounds for real.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
  target_compile_definitions(${name} PRIVATE
    G51_SOURCE_DIR="${CMAKE_SOURCE_DIR}" G51_BINARY_DIR="${CMAKE_BINARY_DIR}")
  include(GoogleTest)
  # G51_EMULATOR: the command that runs this build's programs (empty natively), for tests
  # that start the game binary themselves. One variable only: the discovery script splits a
  # list given here into separate properties (the test sources get the source and build
  # directories as compile definitions instead).
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "G51_EMULATOR=${emulator}")
endfunction()
