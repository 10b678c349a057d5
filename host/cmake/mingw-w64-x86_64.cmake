# Cross-compiling the Windows host with Debian's MinGW-w64 (POSIX threads, so
# std::thread works): cmake -DCMAKE_TOOLCHAIN_FILE=host/cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MQ_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MQ_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MQ_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${MQ_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${MQ_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# One file: the C++ runtime and winpthread are linked in, so nothing but
# system DLLs is needed beside the executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
