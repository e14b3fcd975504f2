# mixdesk_add_header_check(NAME FOLDERS <folder> ... LIBS <target> ...)
#
# Every header compiles on its own and in any include order; this target breaks the build
# at once when one does not:
# - a header without a source file of its own is compiled alone (a header with one is
#   compiled alone already, as the first include of that source file);
# - one file per folder includes every header of the folder after declaring every namespace
#   of the program (HeaderCheckPrelude.h): a name such as Common::OscAddress written inside
#   namespace Kestrune then resolves to Kestrune::Common, as it does after any header that
#   declares that namespace, whatever the include order.
# The single headers start with the same declarations.
function(mixdesk_add_header_check name)
  cmake_parse_arguments(H "" "" "FOLDERS;LIBS" ${ARGN})
  set(check_folder "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  set(prelude "#include \"cmake/HeaderCheckPrelude.h\"\n")
  set(check_sources)
  foreach(folder IN LISTS H_FOLDERS)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
         "${PROJECT_SOURCE_DIR}/${folder}/*.h")
    set(all "${prelude}")
    foreach(header IN LISTS headers)
      string(APPEND all "#include \"${header}\"\n")
      string(REGEX REPLACE "\\.h$" ".cpp" own_source "${header}")
      if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${own_source}")
        set(check_file "${check_folder}/${own_source}")
        file(CONFIGURE OUTPUT "${check_file}" CONTENT "${prelude}#include \"${header}\"\n")
        list(APPEND check_sources "${check_file}")
      endif()
    endforeach()
    string(REPLACE "/" "_" folder_name "${folder}")
    set(all_file "${check_folder}/all_${folder_name}.cpp")
    file(CONFIGURE OUTPUT "${all_file}" CONTENT "${all}")
    list(APPEND check_sources "${all_file}")
  endforeach()
  add_library(${name} OBJECT ${check_sources})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${H_LIBS})
  # Nothing here is run or debugged.
  target_compile_options(${name} PRIVATE -g0)
endfunction()
