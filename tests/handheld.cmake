# Cross builds for the handheld: the glibc version the programs need stays
# at WORDMILL_GLIBC, the floor that the toolchain file names; and the zip
# for the card holds the run folder as the build made it.
if(WORDMILL_GLIBC)
  add_test(NAME handheld.glibc
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/handheld/glibc.sh ${CMAKE_OBJDUMP}
            ${WORDMILL_GLIBC} $<TARGET_FILE:2wordmill> $<TARGET_FILE:wordmill>)
  add_test(NAME handheld.pack
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/handheld/pack_test.sh
            ${PROJECT_SOURCE_DIR}/tools/handheld/pack.sh ${CMAKE_BINARY_DIR}
            ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()
# The card's launcher, on the host: it only needs a shell.
add_test(NAME handheld.launcher
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/handheld/launcher_test.sh
          ${PROJECT_SOURCE_DIR}/tools/handheld/wordmill.sh)
