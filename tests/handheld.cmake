# Cross builds for the handheld: what the programs need of the device stays
# at WORDMILL_GLIBC, the floor that the toolchain file names ("static" for
# none), with no library search path; and the zip for the card holds the
# run folder as the build made it.
if(CMAKE_CROSSCOMPILING)
  set(need ${WORDMILL_GLIBC})
  if(NOT need)
    set(need static)
  endif()
  add_test(NAME handheld.glibc
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/handheld/glibc.sh ${CMAKE_OBJDUMP}
            ${need} $<TARGET_FILE:2wordmill> $<TARGET_FILE:wordmill>)
  # The toolchain file is named after the architecture (tools/handheld/).
  get_filename_component(arch ${CMAKE_TOOLCHAIN_FILE} NAME_WE)
  add_test(NAME handheld.pack
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/handheld/pack_test.sh
            ${PROJECT_SOURCE_DIR}/tools/handheld/pack.sh ${arch} ${CMAKE_BINARY_DIR}
            ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()
# The card's launcher, on the host: it only needs a shell.
add_test(NAME handheld.launcher
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/handheld/launcher_test.sh
          ${PROJECT_SOURCE_DIR}/tools/handheld/wordmill.sh)
