# add_program_icon(TARGET NAME): the program's icon drawn in icons/NAME.svg, rendered at build
# time into ${CMAKE_BINARY_DIR}/icons/: NAME.ico (16, 24, 32, 48 and 256 pixels, for Windows'
# lists, title bars and Explorer's large views), NAME.png (256 pixels, for the desktop's icon
# theme) and NAME-16.png to NAME-48.png. TARGET is built after them; PROGRAM_ICON_ICO and
# PROGRAM_WINDOW_ICON_PNG (the 48-pixel one, for Linux windows) name them for the caller.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)

function(add_program_icon target name)
  set(svg ${PROJECT_SOURCE_DIR}/icons/${name}.svg)
  set(folder ${CMAKE_BINARY_DIR}/icons)
  set(ico ${folder}/${name}.ico)
  set(png ${folder}/${name}.png)
  set(small)
  set(commands)
  foreach(size 16 24 32 48)
    list(APPEND small ${folder}/${name}-${size}.png)
    list(APPEND commands COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${folder}/${name}-${size}.png ${svg})
  endforeach()
  # The small sizes as bitmaps, which every Windows reads; the large one kept as PNG inside the
  # icon, as Windows reads it since Vista, so that the file stays small.
  add_custom_command(
    OUTPUT ${ico} ${png} ${small}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    ${commands}
    COMMAND ${RSVG_CONVERT} -w 256 -h 256 -o ${png} ${svg}
    COMMAND ${ICOTOOL} -c -o ${ico} ${small} --raw=${png}
    DEPENDS ${svg}
    VERBATIM)
  add_custom_target(${target}_icon DEPENDS ${ico} ${png})
  add_dependencies(${target} ${target}_icon)
  set(PROGRAM_ICON_ICO ${ico} PARENT_SCOPE)
  # A window's icon: title bars and task bars draw it no larger, and it is read at every start.
  set(PROGRAM_WINDOW_ICON_PNG ${folder}/${name}-48.png PARENT_SCOPE)
endfunction()
