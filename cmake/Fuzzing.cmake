# TESSELINO_FUZZ: builds every object with libFuzzer's coverage hooks and
# AddressSanitizer+UndefinedBehaviorSanitizer, and adds the fuzz targets of
# tests/fuzz. Needs clang 16 or newer (scripts/fuzz.sh sets it up).
option(TESSELINO_FUZZ "Build the fuzz targets (clang only)" OFF)
if(NOT TESSELINO_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "TESSELINO_FUZZ needs clang (configure with CXX=clang++-16)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
# libstdc++ 12 offers std::expected only when __cpp_concepts says 202002L.
# Clang 16 has what <expected> needs (conditionally trivial special members)
# but still says 201907L; clang 14 and 15 lack it and cannot build us.
if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
  message(FATAL_ERROR "TESSELINO_FUZZ needs clang 16 or newer for std::expected")
endif()
add_compile_options(-D__cpp_concepts=202002L -Wno-macro-redefined)
