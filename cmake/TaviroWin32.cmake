# What the 32-bit Windows build (scripts/build-win32.sh) adds to the folders' definitions: the
# program on the system's own Win32, for Windows 95 and NT 4.0 on, linked static, with its
# headers' check. Nothing of platform/ is compiled there but what Windows lacks.
enable_language(RC)

# The static libraries that scripts/build-win32.sh builds: libtiff here, libwebp's as found, the
# demuxer (animations, the EXIF chunk) before the decoder it uses (decode/CMakeLists.txt).
find_package(TIFF REQUIRED)
find_library(WEBP_DEMUX_LIBRARY webpdemux REQUIRED)
find_library(WEBP_LIBRARY webp REQUIRED)
find_library(WEBP_SHARPYUV_LIBRARY sharpyuv)
find_path(WEBP_INCLUDE_DIR webp/decode.h REQUIRED)
set(WEBP_LIBRARIES ${WEBP_DEMUX_LIBRARY} ${WEBP_LIBRARY})
if(WEBP_SHARPYUV_LIBRARY)
  list(APPEND WEBP_LIBRARIES ${WEBP_SHARPYUV_LIBRARY})
endif()

# Windows 95 and NT 4.0: the system's headers then refuse what later systems added.
add_compile_definitions(WINVER=0x0400 _WIN32_WINNT=0x0400)
# The build is also the check that the program is Win32 code: a POSIX call, a type that only the
# portable layer accepts or a warning stops it.
set(CMAKE_COMPILE_WARNING_AS_ERROR ON)

# The check itself: the system's headers must refuse what the portable layer lets through (a
# window procedure without CALLBACK, a LONG field taken as int) and accept the sound form.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
foreach(probe sound missing_callback int_as_long)
  try_compile(probe_compiles ${CMAKE_BINARY_DIR}/probes/${probe}
    SOURCES ${CMAKE_SOURCE_DIR}/tests/win32/probe_${probe}.cpp
    CMAKE_FLAGS -DINCLUDE_DIRECTORIES=${CMAKE_SOURCE_DIR}
    CXX_STANDARD 20 OUTPUT_VARIABLE probe_output)
  if(probe STREQUAL "sound" AND NOT probe_compiles)
    message(FATAL_ERROR "The Win32 headers refuse sound code:\n${probe_output}")
  elseif(NOT probe STREQUAL "sound" AND probe_compiles)
    message(FATAL_ERROR "tests/win32/probe_${probe}.cpp compiled: the Windows check cannot see that fault")
  endif()
  unset(probe_compiles CACHE)
endforeach()
unset(CMAKE_TRY_COMPILE_TARGET_TYPE)

add_link_options(-static -static-libgcc -static-libstdc++
                 # The loader of Windows 95 and NT 4.0 refuses a program that asks for a later one.
                 -Wl,--major-subsystem-version,4 -Wl,--minor-subsystem-version,0
                 -Wl,--major-os-version,4 -Wl,--minor-os-version,0)

# taviro_container_errors(TARGET): the run-time's throw helpers that the programs call, taken by
# packaging/win32/container_errors.cpp, so that the member holding all of them (with its i686
# string code) is not linked; scripts/build-win32.sh fails when it is linked all the same.
function(taviro_container_errors target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/packaging/win32/container_errors.cpp)
  foreach(helper _ZSt17__throw_bad_allocv _ZSt28__throw_bad_array_new_lengthv
                 _ZSt20__throw_length_errorPKc _ZSt19__throw_logic_errorPKc
                 _ZSt24__throw_out_of_range_fmtPKcz)
    target_link_options(${target} PRIVATE -Wl,--wrap=${helper})
  endforeach()
endfunction()

# taviro_ship(TARGET): what ships is stripped, with the version resource (its file named by
# packaging/win32/version.rc's choice, TAVIRO_CONVERT for taviro-convert) and the run-time's
# semaphores in the form Windows 95 has (packaging/win32/semaphore_95.cpp); the symbols stay
# beside it (NAME.debug), found by a debugger through the link the EXE keeps to them.
function(taviro_ship target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/packaging/win32/version.rc
                                   ${CMAKE_SOURCE_DIR}/packaging/win32/semaphore_95.cpp)
  taviro_container_errors(${target})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  # The link map (TARGET.map) names the archive member each part of the code came from: the
  # build's count of the run-time's cmov by member reads it.
  target_link_options(${target} PRIVATE -Wl,-Map=${CMAKE_BINARY_DIR}/${target}.map)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
      COMMAND ${CMAKE_OBJCOPY} --strip-all $<TARGET_FILE:${target}>
      COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
      WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
      VERBATIM)
  endif()
endfunction()
