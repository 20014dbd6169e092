# add_windows_resources(TARGET NAME DESCRIPTION [ICON ICON_NAME]): gives a Windows program or
# library its version resource, with the product's names. A program also gets its application
# manifest (common controls 6.0, asInvoker, the systems it supports, DPI awareness, long paths)
# and, with ICON, the icon drawn in icons/ICON_NAME.svg, which its windows load through
# program_icon.h. DESCRIPTION is ASCII.
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/package.env.in ${CMAKE_BINARY_DIR}/package.env @ONLY)

add_library(program_icon INTERFACE)
target_include_directories(program_icon INTERFACE ${CMAKE_CURRENT_LIST_DIR}/windows)

function(add_windows_resources target name description)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "ICON" "")
  set(RESOURCE_NAME ${name})
  set(RESOURCE_DESCRIPTION ${description})
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
  set(rc ${folder}/${name}.rc)
  set(resource_files "")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set(RESOURCE_FILE_NAME ${name}.dll)
    set(RESOURCE_FILE_TYPE VFT_DLL)
    set(RESOURCE_PROGRAM_PARTS "")
  else()
    set(RESOURCE_FILE_NAME ${name}.exe)
    set(RESOURCE_FILE_TYPE VFT_APP)
    set(manifest ${folder}/${name}.exe.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.manifest.in ${manifest} @ONLY)
    set(RESOURCE_PROGRAM_PARTS "1 24 \"${manifest}\"\n")
    set(resource_files ${manifest})
    if(arg_ICON)
      add_program_icon(${target} ${arg_ICON})
      string(APPEND RESOURCE_PROGRAM_PARTS
             "#include \"program_icon.h\"\nPROGRAM_ICON ICON \"${PROGRAM_ICON_ICO}\"\n")
      list(APPEND resource_files ${PROGRAM_ICON_ICO})
      target_link_libraries(${target} PRIVATE program_icon)
    endif()
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/resources.rc.in ${rc} @ONLY)
  # The resource compiler reads the manifest and the icon through the .rc, which does not change
  # with them.
  if(resource_files)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${resource_files}")
  endif()
  target_sources(${target} PRIVATE ${rc})
endfunction()
