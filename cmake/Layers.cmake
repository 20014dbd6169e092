# add_layers_beside_core(): what a folder of layers holds beside its core: the window layer of the
# platform built for (win32/ or qt/) and, when testing, its tests/.
function(add_layers_beside_core)
  if(WIN32)
    add_subdirectory(win32)
  else()
    add_subdirectory(qt)
  endif()
  if(BUILD_TESTING)
    add_subdirectory(tests)
  endif()
endfunction()
