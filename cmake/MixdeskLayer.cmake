# mixdesk_add_layer(NAME
#                   [EXCLUDE <dir relative to the layer> ...]
#                   [PUBLIC_DEPS <target> ...] [PRIVATE_DEPS <target> ...]
#                   [PCH <header set of cmake/PrecompiledHeaders.cmake>])
#
# One static library per layer, built from every source below the layer's folder
# (a nested layer's folder is named in EXCLUDE). A layer without sources yet is an
# INTERFACE library so that the target graph already exists.
function(mixdesk_add_layer name)
  cmake_parse_arguments(L "" "PCH" "EXCLUDE;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
  endforeach()
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")

  if(cpp_sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${L_PUBLIC_DEPS} PRIVATE ${L_PRIVATE_DEPS})
    if(L_PCH)
      mixdesk_precompile_headers(${name} ${L_PCH})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${L_PUBLIC_DEPS})
  endif()
endfunction()
