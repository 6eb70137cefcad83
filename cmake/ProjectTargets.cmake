# Small helpers that keep every CMakeLists.txt of the tree short and alike.

# project_library(NAME [STATIC] SOURCES ... [LIBS ...])
# A library of ours, with the project's warnings and the repository root on its include path.
# Libraries are shared unless STATIC is given: the platform keeps process-wide tables (windows,
# handles, hooks, control classes), and a process must have one copy of them however many of its
# libraries (the program, liborvane.so) link the platform.
function(project_library name)
  cmake_parse_arguments(ARG "STATIC;SHARED" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_STATIC)
    add_library(${name} STATIC ${ARG_SOURCES})
  else()
    add_library(${name} SHARED ${ARG_SOURCES})
  endif()
  target_link_libraries(${name} PUBLIC project_options ${ARG_LIBS})
  if(LOOPORA_FUZZ)
    # The fuzzers steer by the coverage of the code they call, which lives in these libraries.
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# project_libraries_of_ours(OUT TARGET): every target of ours (not imported) that TARGET links,
# directly or through other libraries of ours.
function(project_libraries_of_ours out target)
  set(seen)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(links ${current} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      if(NOT TARGET ${link} OR link IN_LIST seen)
        continue()
      endif()
      get_target_property(imported ${link} IMPORTED)
      if(imported)
        continue()
      endif()
      list(APPEND seen ${link})
      list(APPEND pending ${link})
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# project_shared_dependencies(OUT TARGET): every shared library of ours that TARGET needs at run time,
# directly or through other libraries of ours.
function(project_shared_dependencies out target)
  project_libraries_of_ours(ours ${target})
  set(libraries)
  foreach(candidate IN LISTS ours)
    get_target_property(type ${candidate} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      list(APPEND libraries ${candidate})
    endif()
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()

# project_test(NAME SOURCES ... [LIBS ...] [QT] [TIMEOUT seconds])
# One GoogleTest program registered with CTest. QT runs it on Qt's offscreen platform. Every test
# draws text with the program's own font configuration, never with whatever the machine has.
function(project_test name)
  cmake_parse_arguments(ARG "QT" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE project_options test_support GTest::gtest GTest::gmock GTest::gtest_main ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES PROJECT_TEST_PROGRAM TRUE)
  # A test's own code is glue around the libraries under test, which keep their optimisation and
  # full debug information: optimised for debugging (-Og), it builds a third faster than at -O2, and
  # line tables are enough for a failing test's stack trace.
  target_compile_options(${name} PRIVATE -Og -g1)
  add_test(NAME ${name} COMMAND ${name})
  set(env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
          "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
          "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
          "FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/app/fonts/loopora-fonts.conf")
  if(ARG_QT)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
endfunction()

# project_benchmark(NAME SOURCES ... [LIBS ...]): a Google Benchmark program (not run by the tests).
function(project_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE project_options benchmark::benchmark ${ARG_LIBS})
endfunction()

# project_fuzzer(NAME SOURCES ... [LIBS ...] [RUNS n])
# A libFuzzer target; the tests run it as a smoke test: its whole seed corpus, then new inputs up to a
# fixed number or 30 seconds, whichever comes first (long campaigns are `make fuzz`). Inputs go up to
# a few hundred KB, where a superlinear reader is slow enough to trip the target's processor-time
# budget (fuzz/ProcessorBudget.h); the wall-clock timeout and the memory limit catch the rest.
set(PROJECT_FUZZ_LIMITS -max_len=262144 -timeout=60 -rss_limit_mb=1024 CACHE INTERNAL "")
function(project_fuzzer name)
  cmake_parse_arguments(ARG "" "RUNS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE project_options ${ARG_LIBS})
  if(NOT ARG_RUNS)
    set(ARG_RUNS 20000)
  endif()
  set(corpus "${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name}")
  set(work "${CMAKE_CURRENT_BINARY_DIR}/corpus-${name}")
  file(MAKE_DIRECTORY "${work}")
  set(args -runs=${ARG_RUNS} -seed=1 -max_total_time=30 ${PROJECT_FUZZ_LIMITS} "${work}")
  if(EXISTS "${corpus}")
    list(APPEND args "${corpus}")
  endif()
  add_test(NAME ${name} COMMAND ${name} ${args})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  set_property(GLOBAL APPEND PROPERTY PROJECT_FUZZERS "${name}\t$<TARGET_FILE:${name}>\t${corpus}")
endfunction()

# project_install_program(TARGET [COMPONENT name]): installs a program of ours with the shared
# libraries of ours it runs on, in the install component `name` ("program" unless given). The
# libraries go to a folder of their own under lib (each installed once, with whichever program needs
# it first) and are found relative to the program, so an installed tree can be moved as a whole.
function(project_install_program target)
  cmake_parse_arguments(ARG "" "COMPONENT" "" ${ARGN})
  if(NOT ARG_COMPONENT)
    set(ARG_COMPONENT program)
  endif()
  include(GNUInstallDirs)
  set(library_dir "${CMAKE_INSTALL_LIBDIR}/loopora")
  file(RELATIVE_PATH bin_to_libraries "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${library_dir}")
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_libraries}")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${ARG_COMPONENT})
  project_shared_dependencies(libraries ${target})
  get_property(installed GLOBAL PROPERTY PROJECT_INSTALLED_LIBRARIES)
  foreach(library IN LISTS libraries)
    if(library IN_LIST installed)
      continue()
    endif()
    set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${library} LIBRARY DESTINATION ${library_dir} NAMELINK_SKIP COMPONENT ${ARG_COMPONENT})
    set_property(GLOBAL APPEND PROPERTY PROJECT_INSTALLED_LIBRARIES ${library})
  endforeach()
endfunction()

# Every target defined in `dir` and the folders below it.
function(project_targets_below out dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    project_targets_below(below "${subdir}")
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# True in OUT when TARGET links Qt, directly or through other libraries of ours.
function(project_links_qt out target)
  set(seen)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(links ${current} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(link MATCHES "^Qt6::")
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
      if(TARGET ${link} AND NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Builds every target that needs Qt with UndefinedBehaviorSanitizer: that code runs only in the full
# configuration, while everything else is checked by the sanitizer configuration. The checks are cheap
# at run time and recover: the tests' environment stops at the first finding
# (UBSAN_OPTIONS=halt_on_error=1), a program started by hand reports and carries on. GCC leaves
# conversions of out-of-range floating-point values to integers out of "undefined", so they are named.
# A test program's own code is only linked with the runtime: the code it checks lives in the libraries,
# and instrumenting the test sources themselves would triple their compile time for little gain.
function(project_check_qt_side_for_undefined_behaviour)
  project_targets_below(targets "${PROJECT_SOURCE_DIR}")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    project_links_qt(links_qt ${target})
    if(links_qt)
      get_target_property(is_test ${target} PROJECT_TEST_PROGRAM)
      if(NOT is_test)
        target_compile_options(${target} PRIVATE -fsanitize=undefined,float-cast-overflow -fno-omit-frame-pointer)
      endif()
      target_link_options(${target} PRIVATE -fsanitize=undefined,float-cast-overflow)
    endif()
  endforeach()
endfunction()
