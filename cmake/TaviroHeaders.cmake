# taviro_headers(TARGET SCOPE ENTRY...): the headers TARGET offers, each ENTRY a folder (its *.h,
# not those of subfolders) or one header, both relative to the source root. They are included by
# their full names ("decode/picture.h") from a folder of links of the target's own in the build
# tree, so that a target sees the headers of what it links and no others: an include that skips
# a layer, or reaches up, fails to build. SCOPE is PUBLIC for a library, PRIVATE for a program.
function(taviro_headers target scope)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(entry ${ARGN})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${entry})
      file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
           ${CMAKE_SOURCE_DIR}/${entry}/*.h)
    elseif(EXISTS ${CMAKE_SOURCE_DIR}/${entry})
      set(headers ${entry})
    else()
      message(FATAL_ERROR "taviro_headers(${target}): no ${entry}")
    endif()
    foreach(header ${headers})
      get_filename_component(folder ${root}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
    endforeach()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
