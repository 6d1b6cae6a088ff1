# armel: ARM9-class machines (ARMv5TE, soft float), both programs linked
# statically with the SDL 1.2 that tools/handheld/deps.sh builds (frame
# buffer, input events), so that they need nothing of the device's C
# library or SDL. Debian's armel C library itself needs ARMv5TE: ARMv4T
# (ARM920T) is out of reach. qemu's arm926 enforces the instruction set.
#   cmake -B build-armel -DCMAKE_TOOLCHAIN_FILE=tools/handheld/armel.cmake
#         -DWORDMILL_SYSROOT=$PWD/build-armel/sysroot
set(CMAKE_SYSTEM_PROCESSOR arm)
set(WORDMILL_TRIPLE arm-linux-gnueabi)
set(WORDMILL_QEMU qemu-arm -cpu arm926)
# No X server to draw on: the end-to-end test in Xvfb is left out.
set(WORDMILL_NO_X11 ON)
set(CMAKE_CXX_FLAGS_INIT "-march=armv5te")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -static")
# Linked statically, the tests draw one harmless warning from GoogleTest
# (getaddrinfo, of a listener they never use): link.sh leaves it out.
set(CMAKE_CXX_LINKER_LAUNCHER sh ${CMAKE_CURRENT_LIST_DIR}/link.sh)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
