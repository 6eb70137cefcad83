# Compiler settings for the project's own targets.

add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports out-of-bounds copies and overlaps inside std::string that cannot happen (its bugs
  # 105329 and 105651), depending on how it inlines; they stay warnings rather than stop the build.
  target_compile_options(project_options INTERFACE -Wno-error=array-bounds -Wno-error=restrict
                                                   -Wno-error=stringop-overflow)
endif()
target_include_directories(project_options INTERFACE "${PROJECT_SOURCE_DIR}")

if(LOOPORA_SANITIZE)
  # Every finding stops the program, so a test that trips one fails.
  set(_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_sanitize_flags})
  add_link_options(-fsanitize=address,undefined)
endif()

if(LOOPORA_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "LOOPORA_FUZZ needs Clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()

# LLVM's linker links the test programs, which carry the libraries' debug information, several times
# faster than the default one; the result is the same program.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld LOOPORA_HAVE_LLD)
if(LOOPORA_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
