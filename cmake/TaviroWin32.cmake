# The 32-bit Windows build (scripts/build-win32.sh): the program on the system's own Win32, so
# nothing of platform/ is compiled except what Windows lacks: the help window that reads the
# plain-text help file.
enable_language(RC)

find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(TIFF REQUIRED)
# libwebp's static libraries, the demuxer (animations, the EXIF chunk) before the decoder it uses.
find_library(WEBP_DEMUX_LIBRARY webpdemux REQUIRED)
find_library(WEBP_LIBRARY webp REQUIRED)
find_library(WEBP_SHARPYUV_LIBRARY sharpyuv)
find_path(WEBP_INCLUDE_DIR webp/decode.h REQUIRED)

# Each target sees the headers of what it links and no others, as in the portable build, so that
# an include that reaches up or skips a layer fails here too.
include(${CMAKE_SOURCE_DIR}/cmake/TaviroHeaders.cmake)
file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/include)
# What the program takes of the platform: win32.h (the system's headers on Windows) and the
# headers of its own that Win32 lacks.
add_library(taviro_win32 INTERFACE)
taviro_headers(taviro_win32 INTERFACE platform/win32.h platform/path_separator.h
               platform/kernel/file_replacement.h platform/kernel/regular_file.h)
add_compile_options(-Wall -Wextra -Wno-unused-parameter)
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
add_link_options(-static -static-libgcc -static-libstdc++)

file(GLOB decode_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/decode/*.cpp)
add_library(taviro_decode STATIC ${decode_sources})
taviro_headers(taviro_decode PUBLIC decode)
# The static libtiff names none of the codec libraries it needs; they follow it here.
target_include_directories(taviro_decode PRIVATE ${WEBP_INCLUDE_DIR})
target_link_libraries(taviro_decode PUBLIC taviro_win32 TIFF::TIFF PNG::PNG JPEG::JPEG
                      ${WEBP_DEMUX_LIBRARY} ${WEBP_LIBRARY})
if(WEBP_SHARPYUV_LIBRARY)
  target_link_libraries(taviro_decode PUBLIC ${WEBP_SHARPYUV_LIBRARY})
endif()
# The load dispatch opens pictures as regular files only.
target_sources(taviro_decode PRIVATE ${CMAKE_SOURCE_DIR}/platform/kernel/regular_file.cpp)

file(GLOB reduce_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/reduce/*.cpp)
add_library(taviro_reduce STATIC ${reduce_sources})
taviro_headers(taviro_reduce PUBLIC reduce)
target_link_libraries(taviro_reduce PUBLIC taviro_decode)

file(GLOB list_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/list/*.cpp)
add_library(taviro_list STATIC ${list_sources})
taviro_headers(taviro_list PUBLIC list)
target_link_libraries(taviro_list PUBLIC taviro_win32)
# The kernel's file writer has a Win32 form of its own; it is compiled here where it exists.
file(GLOB kernel_win32_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/kernel/file_replacement*.cpp
  ${CMAKE_SOURCE_DIR}/platform/kernel/regular_file.cpp)
if(kernel_win32_sources)
  target_sources(taviro_list PRIVATE ${kernel_win32_sources})
endif()

add_library(taviro_help STATIC ${CMAKE_SOURCE_DIR}/platform/user/winhelp_window.cpp
                               ${CMAKE_SOURCE_DIR}/platform/user/winhelp_file.cpp)
taviro_headers(taviro_help PRIVATE platform/user/winhelp_internal.h)
target_link_libraries(taviro_help PUBLIC taviro_win32)

file(GLOB program_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/shell/*.cpp
  ${CMAKE_SOURCE_DIR}/dialogs/*.cpp
  ${CMAKE_SOURCE_DIR}/shell/commands/*.cpp)
list(REMOVE_ITEM program_sources ${CMAKE_SOURCE_DIR}/shell/posix_main.cpp)

# WinMain is the entry point; -mwindows makes it a GUI program.
add_executable(taviro WIN32 ${program_sources} ${CMAKE_SOURCE_DIR}/resources/taviro.rc)
set_target_properties(taviro PROPERTIES OUTPUT_NAME TAVIRO SUFFIX .EXE
                                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
taviro_headers(taviro PRIVATE shell shell/commands dialogs resources)
target_link_libraries(taviro PRIVATE taviro_list taviro_reduce taviro_decode taviro_help shell32 comdlg32
                                     gdi32 user32 kernel32)

add_executable(taviro-convert ${CMAKE_SOURCE_DIR}/tools/convert/main.cpp
                              ${CMAKE_SOURCE_DIR}/tools/convert/host.cpp
                              ${CMAKE_SOURCE_DIR}/tools/convert/write_image.cpp
                              ${CMAKE_SOURCE_DIR}/tools/convert/write_netpbm.cpp)
taviro_headers(taviro-convert PRIVATE tools/convert)
target_compile_definitions(taviro-convert PRIVATE TAVIRO_VERSION="${PROJECT_VERSION}")
target_link_libraries(taviro-convert PRIVATE taviro_reduce taviro_decode PNG::PNG)
set_target_properties(taviro-convert PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

configure_file(${CMAKE_SOURCE_DIR}/resources/TAVIRO_E.HLP ${CMAKE_BINARY_DIR}/TAVIRO_E.HLP COPYONLY)

# The scripted user of this build: a program of its own that drives TAVIRO.EXE (tests/e2e under
# Wine, scripts/test-win32.sh).
file(GLOB script_runner_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/automation/win32/*.cpp)
add_executable(taviro-script ${script_runner_sources}
                             ${CMAKE_SOURCE_DIR}/platform/automation/parse.cpp
                             ${CMAKE_SOURCE_DIR}/platform/automation/png_writer.cpp)
taviro_headers(taviro-script PRIVATE platform/automation/win32 platform/automation/win32/hook
               platform/automation/script.h platform/automation/png_writer.h)
target_link_libraries(taviro-script PRIVATE taviro_win32 PNG::PNG gdi32 user32 kernel32)
set_target_properties(taviro-script PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# Its helper inside the program's process (menus and drops); the hook procedure is exported
# under its plain name.
add_library(taviro-script-hook SHARED ${CMAKE_SOURCE_DIR}/platform/automation/win32/hook/hook.cpp
                                      ${CMAKE_SOURCE_DIR}/platform/shell32/drop.cpp)
taviro_headers(taviro-script-hook PRIVATE platform/automation/win32/hook platform/shell32/drop.h)
target_link_libraries(taviro-script-hook PRIVATE taviro_win32 user32 kernel32)
target_link_options(taviro-script-hook PRIVATE -Wl,--kill-at)
set_target_properties(taviro-script-hook PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(taviro-script taviro-script-hook)
