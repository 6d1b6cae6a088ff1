# Cross builds (tools/handheld/): the host cannot start the target's programs
# itself, so the tests that do it from a shell script get a folder of
# stand-ins that start the real programs under the emulator, beside links to
# the run folder's data files. TESTED_RUN_DIR, TESTED_MKDICT, TESTED_MKDEFS
# and TESTED_MKHIDE name what
# those tests run, the real ones in a native build.
set(TESTED_RUN_DIR ${RUN_DIR})
set(TESTED_MKDICT $<TARGET_FILE:mkdict>)
set(TESTED_MKDEFS $<TARGET_FILE:mkdefs>)
set(TESTED_MKHIDE $<TARGET_FILE:mkhide>)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(TESTED_RUN_DIR ${CMAKE_BINARY_DIR}/emulated)
  set(TESTED_MKDICT ${TESTED_RUN_DIR}/mkdict)
  set(TESTED_MKDEFS ${TESTED_RUN_DIR}/mkdefs)
  set(TESTED_MKHIDE ${TESTED_RUN_DIR}/mkhide)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  foreach(program mkdict mkdefs mkhide wordmill 2wordmill)
    file(GENERATE OUTPUT ${TESTED_RUN_DIR}/${program}
      CONTENT "#!/bin/sh\nexec ${emulator} $<TARGET_FILE:${program}> \"$@\"\n"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endforeach()
  file(MAKE_DIRECTORY ${TESTED_RUN_DIR})
  foreach(data font 2wordmill.bmp .dictionary definitions)
    file(CREATE_LINK ${RUN_DIR}/${data} ${TESTED_RUN_DIR}/${data} SYMBOLIC)
  endforeach()
endif()
