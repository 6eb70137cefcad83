# Run by a test (cmake -DSOURCE_DIR=<repository> -P CheckBoundaries.cmake): fails while a source
# crosses one of the tree's two boundaries.
#  - Loopora's core stays free of Qt, libmpv, the windowing layers and the UI, so it builds, runs and
#    is checked without a display.
#  - The platform is a platform for any program: it names no product; the program passes its names in.
cmake_minimum_required(VERSION 3.25)

set(core_may_not_include
    "<Q[A-Za-z]*[>/]"
    "<mpv/"
    "\"app/ui/"
    "\"menuctl/"
    "\"platform/(user|gdi|ole|forms|display)/"
    "\"platform/components/(player|richtext|dialogs|shell|drives|pictures|mpris)/")
list(JOIN core_may_not_include "|" core_pattern)

set(problems)
file(GLOB_RECURSE core_sources "${SOURCE_DIR}/app/core/*.h" "${SOURCE_DIR}/app/core/*.cpp")
foreach(source IN LISTS core_sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*(${core_pattern})")
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
      list(APPEND problems "${name}: the core may not include this: ${line}")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE platform_sources "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp")
foreach(source IN LISTS platform_sources)
  file(STRINGS "${source}" naming REGEX "[Ll][Oo][Oo][Pp][Oo][Rr][Aa]")
  foreach(line IN LISTS naming)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    list(APPEND problems "${name}: the platform names the product: ${line}")
  endforeach()
endforeach()

if(problems)
  # One line each, as written (a fatal message would wrap them).
  foreach(problem IN LISTS problems)
    message(NOTICE "${problem}")
  endforeach()
  message(FATAL_ERROR "sources cross the tree's boundaries")
endif()
list(LENGTH core_sources core_count)
list(LENGTH platform_sources platform_count)
message(STATUS "${core_count} core and ${platform_count} platform sources keep to their boundaries")
