# One static library per module, each with an explicit file list. PUBLIC names
# what a module's headers expose to its users; PRIVATE what only its sources
# use (a backend, or a module its headers do not mention), so a layer that
# reaches past its dependencies fails to build.
#
# A module's include path reaches only itself and what it links: its folder
# is seen through a directory of its own in the build tree that holds just
# that folder (build/include/<target>/gameplay -> gameplay/), so an #include
# of a module the target does not link is not found. Include paths still
# read from the source root ("platform/physics/Rigidbody.h").
function(velmora_module_include_dir name out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  velmora_module_include_dir(${name} include_root)
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${include_root})
    target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  else()
    # Headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${include_root})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
  endif()
endfunction()
