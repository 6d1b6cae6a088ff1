# `make install` into a temporary DESTDIR, the installed launcher, uninstall.
# A cross build installs programs the host cannot start; the card's folder
# is tested there instead (handheld.pack).
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME install.destdir
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/install/run.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  set_tests_properties(install.destdir PROPERTIES TIMEOUT 120 RESOURCE_LOCK man_pages)
endif()
