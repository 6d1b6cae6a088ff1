# The manual pages: lint-clean, and rendered by man with their sections.
add_test(NAME man.wordmill
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/man/check.sh ${MAN_DIR}/wordmill.1
          OPTIONS OUTPUT FILES "EXIT STATUS" EXAMPLES "SEE ALSO")
add_test(NAME man.2wordmill
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/man/check.sh ${MAN_DIR}/2wordmill.6
          MODES KEYS FILES "EXIT STATUS" "SEE ALSO")
