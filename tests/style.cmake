# The house style of .clang-format in every C++ file.
add_test(NAME style.format
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/style/check.sh ${PROJECT_SOURCE_DIR})
# shellcheck over every shell script, with the settings of .shellcheckrc.
add_test(NAME style.shell
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/style/shellcheck.sh ${PROJECT_SOURCE_DIR})
