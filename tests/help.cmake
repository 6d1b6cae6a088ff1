# --help, -h and --version of both programs: answered on standard output
# with status 0, where no display is (so no window opens).
set(help_check sh ${CMAKE_CURRENT_SOURCE_DIR}/help/check.sh)
foreach(program wordmill 2wordmill)
  foreach(arg --help -h)
    add_test(NAME help.${program}${arg}
      COMMAND ${help_check} "^Usage : .*${program} \\[-"
              ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${program}> ${arg})
  endforeach()
  add_test(NAME help.${program}--version
    COMMAND ${help_check} "^${program} ${PROJECT_VERSION}$"
            ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${program}> --version)
endforeach()
