# Helpers that every layer, area and test folder uses, so that a folder's CMakeLists stays one line.

set(TALLIMAR_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Werror)
# GCC 12 reports std::string concatenation at -O2/-O3 as overlapping copies or overflows (known false
# positives of -Wrestrict, -Wstringop-overflow and -Wmaybe-uninitialized), which would break optimised builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND TALLIMAR_WARNINGS -Wno-restrict -Wno-stringop-overflow -Wno-maybe-uninitialized)
endif()

# Sources of a folder (not recursive into sub-folders that have a CMakeLists of their own).
function(tallimar_sources out dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# A platform layer: library tallimar_<name>; its headers are included as "<name>/file.h".
# A layer sees src/platform only, so including an area header is a build error.
function(tallimar_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  tallimar_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(tallimar_${name} STATIC ${srcs})
  target_include_directories(tallimar_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src/platform)
  target_compile_options(tallimar_${name} PRIVATE ${TALLIMAR_WARNINGS})
  target_link_libraries(tallimar_${name} PUBLIC ${L_DEPS})
endfunction()

# An area of the system: library tallimar_<name>; headers included as "<name>/file.h", layer
# headers as "<layer>/file.h". It links the area below it (TALLIMAR_AREA_BELOW, set by the list of
# areas) and sees the headers of that area and the ones below it, never those above.
function(tallimar_area name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  tallimar_sources(all ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(tallimar_${name} STATIC ${all})
  tallimar_view(tallimar_${name} ${name})
  target_compile_options(tallimar_${name} PRIVATE ${TALLIMAR_WARNINGS})
  target_link_libraries(tallimar_${name} PUBLIC ${TALLIMAR_AREA_BELOW} ${A_DEPS})
endfunction()

# The folder `name` of src/ on the include path of `target` and of what links it, alone: a folder
# of the build tree holding only a link to it, so that "<name>/file.h" finds it and nothing
# else of src/ is seen.
function(tallimar_view target name)
  set(view ${CMAKE_BINARY_DIR}/areas/${name})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${view}/${name} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${view})
endfunction()

# One test executable per folder of tests/: test_<name>, linked with GoogleTest and the given
# libraries, run headless by CTest as the test <name> (tallimar_test_run) with ARGS. BUS runs it on
# a private session bus of its own, DESKTOP on a desktop of its own (tallimar_test_run). GERMAN
# runs its suites named GermanDesktop* apart, as the test <name>_german, on a German desktop
# (de_DE.UTF-8: a decimal comma, day-first dates); <name> runs the others. DESKTOPS runs its suites
# named EveryDesktop* on three desktops: in <name> (C.UTF-8, a decimal point), in <name>_german and
# in <name>_french (fr_FR.UTF-8: a decimal comma, thousands grouped by a narrow no-break space).
function(tallimar_test name)
  cmake_parse_arguments(T "BUS;DESKTOP;GERMAN;DESKTOPS" "" "DEPS;ARGS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_compile_options(test_${name} PRIVATE ${TALLIMAR_WARNINGS})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${T_DEPS} tallimar_testsupport GTest::gtest GTest::gmock)
  set(options)
  foreach(option BUS DESKTOP)
    if(T_${option})
      list(APPEND options ${option})
    endif()
  endforeach()
  set(german)
  if(T_GERMAN)
    list(APPEND german GermanDesktop*)
  endif()
  if(T_DESKTOPS)
    list(APPEND german EveryDesktop*)
    tallimar_test_run(${name}_french test_${name} ${options} LOCALE fr_FR.UTF-8 ARGS --gtest_filter=EveryDesktop*)
  endif()
  if(T_GERMAN)
    tallimar_test_run(${name} test_${name} ${options} ARGS ${T_ARGS} --gtest_filter=-GermanDesktop*)
  else()
    tallimar_test_run(${name} test_${name} ${options} ARGS ${T_ARGS})
  endif()
  if(german)
    list(JOIN german ":" filter)
    tallimar_test_run(${name}_german test_${name} ${options} LOCALE de_DE.UTF-8 ARGS --gtest_filter=${filter})
  endif()
endfunction()

# The CTest test `name`: the test executable `target` with ARGS (a --gtest_filter, say), run through
# cmake/RunTest.cmake, which fails it unless it ends with status 0 AND reaches its summary (a test
# that ends the process in its middle stops the run with status 0). BUS runs it on a private
# session bus of its own; DESKTOP on a virtual screen of its own with a window manager
# (scripts/desktop-session.sh: Xvfb and openbox), where windows are framed, placed and maximized
# as on a user's desktop, instead of the headless screen; SCREEN gives that screen's size (WxH,
# 1024x768 unless given). The run's locale (LANG and LC_ALL) is LOCALE, C.UTF-8 unless given,
# whatever the locale of the one who runs the tests. ENV adds variables (QT_FONT_DPI=120).
function(tallimar_test_run name target)
  cmake_parse_arguments(R "BUS;DESKTOP" "LOCALE;SCREEN" "ARGS;ENV" ${ARGN})
  if(NOT R_LOCALE)
    set(R_LOCALE C.UTF-8)
  endif()
  set(reports ${CMAKE_BINARY_DIR}/test-reports)
  file(MAKE_DIRECTORY ${reports})
  # The bound only catches a test that hangs. The largest executables take over two minutes of
  # processor time with the sanitizers, so on a small machine that runs two of them at once beside
  # other work (a 2-core machine at twice its cores' load) they take ten minutes or more: the
  # bound is thirty. Drawn on a real X screen, with the window manager's round trips, a walk
  # takes about twice as long as headless: its bound is twice as far.
  set(timeout 1790)
  if(R_DESKTOP)
    set(timeout 3590)
  endif()
  math(EXPR ctest_timeout "${timeout} + 10")
  # Each run has per-user folders of its own (the registry store, caches, the runtime folder, the
  # exports), made fresh below test-homes and removed after it: executables that CTest runs at the
  # same time share none, and test runs of several checkouts never share the instance lock.
  set(run ${CMAKE_COMMAND} -DREPORT=${reports}/${name}.xml -DTIMEOUT=${timeout} -DHOMES=${CMAKE_BINARY_DIR}/test-homes
      -P ${PROJECT_SOURCE_DIR}/cmake/RunTest.cmake --)
  if(R_BUS)
    list(APPEND run dbus-run-session --)
  endif()
  if(R_DESKTOP)
    list(APPEND run bash ${PROJECT_SOURCE_DIR}/scripts/desktop-session.sh)
    if(R_SCREEN)
      list(APPEND run --size ${R_SCREEN})
    endif()
  endif()
  add_test(NAME ${name} COMMAND ${run} $<TARGET_FILE:${target}> ${R_ARGS})
  # The suppressions path is quoted: a clone's path may hold a blank.
  # The leak check stops every thread at exit through ptrace, and its tracer dies on some CI
  # kernels ("Tracer caught signal 11"), failing a run that passed; memory errors stay fatal.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "LANG=${R_LOCALE};LC_ALL=${R_LOCALE};QT_QPA_PLATFORM=offscreen;TALLIMAR_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;LSAN_OPTIONS=suppressions='${PROJECT_SOURCE_DIR}/tests/lsan.supp';ASAN_OPTIONS=detect_leaks=0"
    TIMEOUT ${ctest_timeout})
  if(R_ENV)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${R_ENV})
  endif()
endfunction()

# Windows register themselves by name from their own object files, which nothing else may
# reference: link every object of the areas' libraries into `target` (the shot tool, the window
# walk). Objects of areas still being written may name routines that do not exist yet; such a
# target only shows windows, so those are warnings there.
function(tallimar_link_every_window target)
  get_property(area_dirs DIRECTORY ${PROJECT_SOURCE_DIR}/src PROPERTY SUBDIRECTORIES)
  set(area_archives)
  foreach(dir IN LISTS area_dirs)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(kind ${t} TYPE)
      if(kind STREQUAL "STATIC_LIBRARY")
        list(APPEND area_archives $<TARGET_FILE:${t}>)
      endif()
    endforeach()
  endforeach()
  if(area_archives)
    target_link_options(${target} PRIVATE LINKER:--warn-unresolved-symbols
                        LINKER:--whole-archive ${area_archives} LINKER:--no-whole-archive)
  endif()
endfunction()
