# GoogleTest from Debian's sources, built with the project's own compiler so
# that the same suite runs natively and, cross-compiled, under Wine. Where there
# are no such sources (a native Windows build with MSYS2), an installed GoogleTest.
set(VARNELO_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build with the project")
if(EXISTS ${VARNELO_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${VARNELO_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # GoogleTest's own sources are not held to the project's warning level.
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
else()
  find_package(GTest REQUIRED)
endif()

include(GoogleTest)

# Tests run under Wine share one desktop fixture (tests/support); a test added
# without varnelo_add_test should require it and hold its lock too,
# FIXTURES_REQUIRED ${VARNELO_WINE_FIXTURE} RESOURCE_LOCK ${VARNELO_WINE_FIXTURE},
# and have its program built with the fixture's: varnelo_requires_wine_fixture(TARGET).
set(VARNELO_WINE_FIXTURE "")
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
  set(VARNELO_WINE_FIXTURE wine_desktop)
  # The programs the fixture runs (tests/support adds them). CTest runs the fixture with
  # whatever tests it selects, so every test's program depends on them: building one
  # test's target is then enough for "ctest -R NAME".
  add_custom_target(wine_fixture_programs)
endif()

# varnelo_requires_wine_fixture(TARGET): TARGET, a test's program, is built with the
# fixture's programs. varnelo_add_test does it for its own.
function(varnelo_requires_wine_fixture target)
  if(VARNELO_WINE_FIXTURE)
    add_dependencies(${target} wine_fixture_programs)
  endif()
endfunction()

# varnelo_add_test(NAME SOURCES file... LIBRARIES lib... [PROPERTIES prop value...])
# One GoogleTest executable, its cases discovered by CTest.
# Under Wine the locale of a test is chosen with one property,
# ENVIRONMENT VARNELO_WINE_LOCALE=ru_RU.UTF-8 (code page 1251; the default is 1252).
# CMake 3.25 drops every property after an ENVIRONMENT with several entries, so give
# ENVIRONMENT one entry, last.
function(varnelo_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest_main)
  varnelo_requires_wine_fixture(${name})
  set(wine "")
  if(VARNELO_WINE_FIXTURE)
    # One desktop, so one foreground window and one keyboard focus: tests under Wine
    # run one at a time, or their windows take the focus from each other.
    set(wine FIXTURES_REQUIRED ${VARNELO_WINE_FIXTURE} RESOURCE_LOCK ${VARNELO_WINE_FIXTURE})
  endif()
  # NO_PRETTY_VALUES: a parameterised case is named by its own name, not by a dump of its
  # parameter's bytes, which differs from build to build.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 ${wine} ${ARG_PROPERTIES})
endfunction()
