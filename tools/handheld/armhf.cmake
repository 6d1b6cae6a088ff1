# armhf: ARMv7 hard-float, the processor of most Linux handhelds.
#   cmake -B build-armhf -DCMAKE_TOOLCHAIN_FILE=tools/handheld/armhf.cmake
#         -DWORDMILL_SYSROOT=$PWD/build-armhf/sysroot
set(CMAKE_SYSTEM_PROCESSOR arm)
set(WORDMILL_TRIPLE arm-linux-gnueabihf)
set(WORDMILL_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
