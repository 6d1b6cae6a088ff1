# The manual pages: lint-clean, and rendered by man with their sections.
add_test(NAME man.wordmill
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/man/check.sh ${MAN_DIR}/wordmill.1
          OPTIONS OUTPUT FILES "EXIT STATUS" EXAMPLES "SEE ALSO")
add_test(NAME man.2wordmill
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/man/check.sh ${MAN_DIR}/2wordmill.6
          MODES KEYS FILES "EXIT STATUS" "SEE ALSO")
# `make run` makes them too (a cross build's run is the device's business).
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME man.after_run
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/man/after_run.sh ${PROJECT_SOURCE_DIR}
            ${CMAKE_BINARY_DIR})
  # It makes the pages again, which the others read.
  set_tests_properties(man.after_run PROPERTIES TIMEOUT 300 RESOURCE_LOCK man_pages)
  set_tests_properties(man.wordmill man.2wordmill PROPERTIES RESOURCE_LOCK man_pages)
endif()
