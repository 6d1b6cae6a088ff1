# armhf: ARMv7 hard-float, the processor of most Linux handhelds.
#   cmake -B build-armhf -DCMAKE_TOOLCHAIN_FILE=tools/handheld/armhf.cmake
#         -DWORDMILL_SYSROOT=$PWD/build-armhf/sysroot
set(CMAKE_SYSTEM_PROCESSOR arm)
set(WORDMILL_TRIPLE arm-linux-gnueabihf)
set(WORDMILL_QEMU qemu-arm)
# The start-up code of Debian 12's C library asks for 2.34.
set(WORDMILL_GLIBC 2.34)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
