# cmake --install lays out the three programs side by side in one folder
# with the data file they read, the icon and the series tool with its
# workers, and adds a desktop entry for each program under
# share/applications.
set(PELLMORE_INSTALL_DIR "lib/pellmore" CACHE STRING "Folder under the prefix that receives the programs")

# Symbols are kept in the build tree (the code-size report reads them) and
# dropped from the installed programs.
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
install(TARGETS ${PELLMORE_VARIANTS} RUNTIME DESTINATION "${PELLMORE_INSTALL_DIR}")
# The series tool finds its workers beside itself, so they share the folder.
foreach(variant IN LISTS PELLMORE_VARIANTS)
  install(TARGETS pellmore-series-worker-${variant} RUNTIME DESTINATION "${PELLMORE_INSTALL_DIR}")
endforeach()
install(TARGETS pellmore-series RUNTIME DESTINATION "${PELLMORE_INSTALL_DIR}")
install(FILES "${PELLMORE_DATA_FILE}" "${PELLMORE_ICON_PNG}" DESTINATION "${PELLMORE_INSTALL_DIR}")

# The entries name the installed paths, so they are written at install time,
# when the prefix is known.
foreach(variant IN LISTS PELLMORE_VARIANTS)
  set(entry "${CMAKE_BINARY_DIR}/desktop/pellmore-${variant}.desktop")
  install(CODE "
    set(PELLMORE_NAME ${variant})
    set(PELLMORE_GOAL \"${PELLMORE_GOAL_${variant}}\")
    set(PELLMORE_EXEC \"\${CMAKE_INSTALL_PREFIX}/${PELLMORE_INSTALL_DIR}/${variant}\")
    set(PELLMORE_ICON \"\${CMAKE_INSTALL_PREFIX}/${PELLMORE_INSTALL_DIR}/Pellmore.png\")
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/pellmore.desktop.in\" \"${entry}\" @ONLY)
    file(INSTALL \"${entry}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\")")
endforeach()
