# Cross builds for the handheld: the glibc version the programs need stays
# at WORDMILL_GLIBC, the floor that the toolchain file names.
if(WORDMILL_GLIBC)
  add_test(NAME handheld.glibc
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/handheld/glibc.sh ${CMAKE_OBJDUMP}
            ${WORDMILL_GLIBC} $<TARGET_FILE:2wordmill> $<TARGET_FILE:wordmill>)
endif()
