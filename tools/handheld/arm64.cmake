# arm64: AArch64 handhelds, against Debian 11's C library
# (tools/handheld/deps.sh).
#   cmake -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=tools/handheld/arm64.cmake
#         -DWORDMILL_SYSROOT=$PWD/build-arm64/sysroot
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(WORDMILL_TRIPLE aarch64-linux-gnu)
set(WORDMILL_QEMU qemu-aarch64)
# The first glibc for arm64.
set(WORDMILL_GLIBC 2.17)
# GCC 12's static unwinder asks for glibc 2.35 (_dl_find_object): the
# device's libgcc_s, there with every glibc, unwinds instead.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -shared-libgcc")
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
