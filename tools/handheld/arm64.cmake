# arm64: AArch64 handhelds.
#   cmake -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=tools/handheld/arm64.cmake
#         -DWORDMILL_SYSROOT=$PWD/build-arm64/sysroot
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(WORDMILL_TRIPLE aarch64-linux-gnu)
set(WORDMILL_QEMU qemu-aarch64)
# 2.34 for the start-up code; the GCC unwinder linked in asks for 2.35.
set(WORDMILL_GLIBC 2.35)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
