# What the three handheld toolchain files share: Debian's cross compiler for
# WORDMILL_TRIPLE, the target's libraries from the sysroot that deps.sh lays
# out, C++ and GCC run-time linked in (a handheld's own libstdc++ is often
# older than ours), and qemu to run the target's programs during the build
# (the data-file tools) and in the tests.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${WORDMILL_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${WORDMILL_TRIPLE})
# Unused code is dropped, and with it the library calls only it made (the
# C++ library's random_device would raise the C library version needed).
string(APPEND CMAKE_CXX_FLAGS_INIT " -ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static-libstdc++ -static-libgcc -Wl,--gc-sections")

if(WORDMILL_SYSROOT)
  # try_compile projects need the sysroot too.
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WORDMILL_SYSROOT)
  set(CMAKE_FIND_ROOT_PATH ${WORDMILL_SYSROOT})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
  # The sources include <SDL/SDL.h>; the sysroot holds only SDL's and
  # GoogleTest's headers, so it can stand beside the compiler's own.
  set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${WORDMILL_SYSROOT}/usr/include)
  # SDL's own dependencies, for the linker's checks only.
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT
    " -Wl,-rpath-link,${WORDMILL_SYSROOT}/lib/${WORDMILL_TRIPLE}"
    " -Wl,-rpath-link,${WORDMILL_SYSROOT}/usr/lib/${WORDMILL_TRIPLE}"
    " -Wl,-rpath-link,${WORDMILL_SYSROOT}/usr/lib/${WORDMILL_TRIPLE}/pulseaudio")
  list(APPEND WORDMILL_QEMU -L ${WORDMILL_SYSROOT})
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${WORDMILL_QEMU})
