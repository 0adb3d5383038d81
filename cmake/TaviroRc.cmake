# taviro_compile_rc(TARGET_LIB RC_FILE REGISTER_FUNCTION [INCLUDE_DIRS dir...])
# Compiles a resource script with taviro_rc at build time into a static library TARGET_LIB that
# defines the table and REGISTER_FUNCTION (which may carry namespaces, "a::RegisterX"). The library
# also offers the generated header TARGET_LIB.h that declares the function.
function(taviro_compile_rc target rc_file register_function)
  cmake_parse_arguments(RC "" "" "INCLUDE_DIRS" ${ARGN})
  get_filename_component(rc_path ${rc_file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_rc)
  set(out_cpp ${out_dir}/${target}.cpp)
  set(out_h ${out_dir}/${target}.h)
  set(include_args)
  foreach(dir ${RC_INCLUDE_DIRS})
    get_filename_component(dir_path ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND include_args -I ${dir_path})
  endforeach()
  file(MAKE_DIRECTORY ${out_dir})
  add_custom_command(
    OUTPUT ${out_cpp} ${out_h}
    COMMAND taviro_rc ${include_args} -f ${register_function} -o ${out_cpp} -H ${out_h}
            -d ${out_cpp}.d ${rc_path}
    DEPENDS taviro_rc ${rc_path}
    DEPFILE ${out_cpp}.d
    COMMENT "Compiling resources ${rc_file}"
    VERBATIM)
  add_library(${target} STATIC ${out_cpp} ${out_h})
  target_include_directories(${target} PUBLIC ${out_dir})
  target_link_libraries(${target} PUBLIC taviro_resources)
endfunction()
