# armhf: ARMv7 hard-float, the processor of most Linux handhelds, against
# Debian 11's C library (tools/handheld/deps.sh).
#   cmake -B build-armhf -DCMAKE_TOOLCHAIN_FILE=tools/handheld/armhf.cmake
#         -DWORDMILL_SYSROOT=$PWD/build-armhf/sysroot
set(CMAKE_SYSTEM_PROCESSOR arm)
set(WORDMILL_TRIPLE arm-linux-gnueabihf)
set(WORDMILL_QEMU qemu-arm)
# fcntl took a new version in glibc 2.28, for 64-bit file offsets.
set(WORDMILL_GLIBC 2.28)
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -static-libgcc")
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
