# Runs at install time. Expects YORRA_FOLDER (the program folder below the prefix) and
# YORRA_TEMPLATE: the desktop entry names the installed executable by its full path.
set(YORRA_PROGRAM_FOLDER "${CMAKE_INSTALL_PREFIX}/${YORRA_FOLDER}")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/YorraPDA.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${YORRA_TEMPLATE}" "${entry}" @ONLY)
