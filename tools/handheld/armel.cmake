# armel: the engine alone for ARM9-class machines (ARMv5TE, soft float),
# linked statically, so that it needs nothing of the device's C library.
# Debian's armel C library itself needs ARMv5TE: ARMv4T (ARM920T) is out of
# reach. qemu's arm926 enforces the instruction set when it runs.
#   cmake -B build-armel -DCMAKE_TOOLCHAIN_FILE=tools/handheld/armel.cmake
set(CMAKE_SYSTEM_PROCESSOR arm)
set(WORDMILL_TRIPLE arm-linux-gnueabi)
set(WORDMILL_QEMU qemu-arm -cpu arm926)
set(CMAKE_CXX_FLAGS_INIT "-march=armv5te")
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -static")
