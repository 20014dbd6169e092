# add_windows_resources(TARGET NAME DESCRIPTION): gives a Windows program its application manifest
# (common controls 6.0, asInvoker, the systems it supports, DPI awareness, long paths) and its
# version resource. DESCRIPTION is ASCII.
function(add_windows_resources target name description)
  set(RESOURCE_NAME ${name})
  set(RESOURCE_DESCRIPTION ${description})
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
  set(RESOURCE_MANIFEST ${folder}/${name}.exe.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.manifest.in ${RESOURCE_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.rc.in ${folder}/${name}.rc @ONLY)
  target_sources(${target} PRIVATE ${folder}/${name}.rc)
  # The resource compiler reads the manifest through the .rc, which does not change with it.
  set_source_files_properties(${folder}/${name}.rc PROPERTIES OBJECT_DEPENDS ${RESOURCE_MANIFEST})
endfunction()
