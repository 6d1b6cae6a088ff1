# `make install`: the engine on the PATH, the front end in libexec behind a
# launcher (tools/launcher.sh.in) that prepares a run folder per user, the
# data files, the manual pages, a desktop entry and its icon, which mkicon
# draws from the font.
include(GNUInstallDirs)

# mkicon is a host tool that needs zlib: a cross build, whose tools run for
# the target, makes no icon, as the card has no desktop.
set(ICON ${CMAKE_BINARY_DIR}/2wordmill.png)
if(CMAKE_CROSSCOMPILING)
  add_custom_target(icon)
else()
  find_package(ZLIB REQUIRED)
  add_executable(mkicon ${PROJECT_SOURCE_DIR}/tools/mkicon.cpp)
  target_link_libraries(mkicon PRIVATE ZLIB::ZLIB)
  add_custom_command(OUTPUT ${ICON}
    COMMAND mkicon ${RUN_DIR}/font ${ICON}
    DEPENDS mkicon ${RUN_DIR}/font
    COMMENT "Drawing the desktop icon"
    VERBATIM)
  add_custom_target(icon ALL DEPENDS ${ICON})
  add_dependencies(icon assets)
endif()

# The launcher finds the install from its own place, so that it also runs
# from a staging DESTDIR.
set(FRONT_END_DIR ${CMAKE_INSTALL_LIBEXECDIR}/wordmill)
file(RELATIVE_PATH BIN_TO_PREFIX /p/${CMAKE_INSTALL_BINDIR} /p)
set(DATA_DIR ${CMAKE_INSTALL_DATADIR}/wordmill)
set(FRONT_END ${FRONT_END_DIR}/2wordmill)
set(ENGINE ${CMAKE_INSTALL_BINDIR}/wordmill)
configure_file(${PROJECT_SOURCE_DIR}/tools/launcher.sh.in
  ${CMAKE_BINARY_DIR}/launcher/2wordmill @ONLY)

install(TARGETS wordmill DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/2wordmill
  DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS 2wordmill DESTINATION ${FRONT_END_DIR})
install(FILES ${RUN_DIR}/font ${RUN_DIR}/2wordmill.bmp ${RUN_DIR}/.dictionary/DICTIONARY
  ${RUN_DIR}/.dictionary/LARGE
  DESTINATION ${DATA_DIR})
if(EXISTS ${RUN_DIR}/SCOWL-LICENSE)
  install(FILES ${RUN_DIR}/SCOWL-LICENSE DESTINATION ${DATA_DIR})
endif()
if(DEFINITIONS)
  install(FILES ${DEFINITIONS} DESTINATION ${DATA_DIR})
  if(EXISTS ${RUN_DIR}/WORDNET-LICENSE)
    install(FILES ${RUN_DIR}/WORDNET-LICENSE DESTINATION ${DATA_DIR})
  endif()
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${MAN_DIR}/wordmill.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${MAN_DIR}/2wordmill.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/tools/2wordmill.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(NOT CMAKE_CROSSCOMPILING)
  install(FILES ${ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
endif()
