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
# GCC notes where GCC 7.1 changed how ARM passes some arguments (-Wpsabi):
# that matters only beside C++ objects of an older GCC, and every C++
# library here is of GCC 10 or newer.
string(APPEND CMAKE_CXX_FLAGS_INIT " -Wno-psabi")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -static-libstdc++ -Wl,--gc-sections -pthread")
# A search path into the build machine means nothing on the device (and an
# empty entry would make the loader probe the current folder); the tests
# find the sysroot's libraries through qemu's -L.
set(CMAKE_SKIP_BUILD_RPATH ON)

# try_compile projects need the sysroot too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WORDMILL_SYSROOT)
set(CMAKE_SYSROOT ${WORDMILL_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${WORDMILL_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# With a sysroot, Debian's cross compiler no longer reads the host's
# /usr/include, but it still puts its own C library (that of the build
# machine's release) before the sysroot's. A sysroot with a C library of
# its own (an older one) must win: the standard include folders are given
# by hand without the compiler's, and its start files and libraries come
# first.
if(EXISTS ${WORDMILL_SYSROOT}/usr/include/stdio.h)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
    OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(gcc_dir ${libgcc} DIRECTORY)
  get_filename_component(gcc_version ${gcc_dir} NAME)
  get_filename_component(cxx_dir
    ${gcc_dir}/../../../../${WORDMILL_TRIPLE}/include/c++/${gcc_version} ABSOLUTE)
  string(APPEND CMAKE_CXX_FLAGS_INIT " -nostdinc"
    " -isystem ${cxx_dir} -isystem ${cxx_dir}/${WORDMILL_TRIPLE}"
    " -isystem ${cxx_dir}/backward -isystem ${gcc_dir}/include"
    " -isystem ${WORDMILL_SYSROOT}/usr/include/${WORDMILL_TRIPLE}"
    " -isystem ${WORDMILL_SYSROOT}/usr/include")
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT
    " -B${WORDMILL_SYSROOT}/usr/lib/${WORDMILL_TRIPLE}/"
    " -L${WORDMILL_SYSROOT}/lib/${WORDMILL_TRIPLE}"
    " -L${WORDMILL_SYSROOT}/usr/lib/${WORDMILL_TRIPLE}")
  # GCC 12's C++ library reads a flag that glibc 2.32 brought in
  # (tools/handheld/standins.cpp).
  set(WORDMILL_STANDINS ON)
endif()
# SDL's own dependencies, for the linker's checks only.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT
  " -Wl,-rpath-link,${WORDMILL_SYSROOT}/lib/${WORDMILL_TRIPLE}"
  " -Wl,-rpath-link,${WORDMILL_SYSROOT}/usr/lib/${WORDMILL_TRIPLE}"
  " -Wl,-rpath-link,${WORDMILL_SYSROOT}/usr/lib/${WORDMILL_TRIPLE}/pulseaudio")
list(APPEND WORDMILL_QEMU -L ${WORDMILL_SYSROOT})
set(CMAKE_CROSSCOMPILING_EMULATOR ${WORDMILL_QEMU})
