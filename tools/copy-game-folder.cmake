# Copies the game folder into the build tree (cmake -DSOURCE=... -DDESTINATION=... -P this file).
# Files are copied when they differ, except the paintings: a canvas picture in the
# copy (any picture of the canvas folder but the blank "GlobalCanvas.bmp") is the
# player's work and stays, as the saved game beside it does.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(file IN LISTS files)
  string(TOLOWER "${file}" lower)
  if(lower MATCHES "^info/globalreferences/canvas/[^/]*\\.bmp$" AND NOT lower MATCHES "/globalcanvas\\.bmp$"
     AND EXISTS "${DESTINATION}/${file}")
    continue()
  endif()
  get_filename_component(folder "${DESTINATION}/${file}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}/${file}" "${DESTINATION}/${file}" ONLY_IF_DIFFERENT)
endforeach()
